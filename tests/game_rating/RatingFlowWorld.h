// The rating flow's forms in a headless game: the build's resources, a plain scene that opens the next
// form of the flow when asked and hands the back key to the form on top (as the game's scenes do),
// settings in memory, a host that records, and one timeline of what the flow posted on the bus and
// asked of the host, in order.
#pragma once

#include "GameResourceFiles.h"
#include "RecordingHost.h"
#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/draw/NullRenderer.h"
#include "engine/platform/Audio.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/RecordingAudioBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/testing/Harness.h"
#include "forms/FeedbackForm.h"
#include "forms/RateFlowForms.h"
#include "forms/RateForm.h"
#include "forms/ThxForm.h"
#include "shell/BaseScene.h"
#include "shell/UserData.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace velmora::testing {

class RatingFlowScene : public BaseScene {
public:
    static engine::RefPtr<RatingFlowScene> create() { return engine::createInitialised<RatingFlowScene>(); }

    bool handleMessage(const Telegram& telegram) override {
        BaseScene::handleMessage(telegram);
        openNextRateFlowForm(*this, telegram);
        return true;
    }

protected:
    void onKeyReleased(engine::KeyCode key) override {
        if (key != engine::KeyCode::Back) {
            return;
        }
        if (BaseForm* top = getLastForm()) {
            top->onClose();
        }
    }
};

// Writes each post into the host's record of calls, as "MSG <type>" ("MSG <type> true" or "false"
// for the two that carry the flow's flag), so that posts and host calls form one timeline.
class TimelineRecorder : public IMessageHandler {
public:
    explicit TimelineRecorder(std::vector<std::string>& timeline) : timeline_(timeline) {
        MessageDispatcher::getInstance()->attach(this);
    }
    bool handleMessage(const Telegram& telegram) override {
        std::string entry = "MSG " + std::to_string(telegram.type);
        if ((telegram.type == MSG_OPEN_FEEDBACK || telegram.type == MSG_OPEN_THANKS) && telegram.payload) {
            entry += *static_cast<const bool*>(telegram.payload) ? " true" : " false";
        }
        timeline_.push_back(entry);
        return true;
    }

private:
    std::vector<std::string>& timeline_;
};

class RatingFlowTest : public ::testing::Test {
protected:
    static constexpr float kOpenSeconds = 0.4f;

    static void SetUpTestSuite() { loadGameResources(VELMORA_RESOURCES); }
    static void TearDownTestSuite() { unloadGameResources(); }

    explicit RatingFlowTest(engine::Size designSize = {720, 1280}) : harness(designSize) {
        auto backend = std::make_unique<engine::MemorySettingsBackend>();
        settings = backend.get();
        engine::SettingsStore::getInstance().setBackend(std::move(backend));
        harness.director().setRenderer(&renderer);
        scene_ = RatingFlowScene::create();
        harness.runScene(scene_);
    }
    ~RatingFlowTest() override {
        scene_ = nullptr;
        harness.director().setRenderer(nullptr);
        engine::Director::destroyInstance();
        engine::Audio::destroyInstance();
        UserData::destroyInstance();
        recorder.reset();
        MessageDispatcher::destroyInstance();
        engine::SettingsStore::getInstance().setBackend(nullptr);
    }

    RatingFlowScene& scene() const { return *scene_; }
    BaseForm* top() const { return scene_->getLastForm(); }

    // Opens the form as the game does and waits until it has grown to full size.
    template <typename Form>
    Form& open(engine::RefPtr<Form> form) {
        EXPECT_NE(form, nullptr);
        scene_->openForm(form.get(), FORM_OPEN_SCALE, BaseScene::kDefaultMaskOpacity);
        harness.stepSeconds(kOpenSeconds);
        return *form;
    }
    // The form on top, once its opening has played.
    template <typename Form>
    Form* settledTop() {
        harness.stepSeconds(kOpenSeconds);
        return dynamic_cast<Form*>(top());
    }

    void tapOn(const engine::Node& form, engine::Vec2 local) { harness.tap(form.convertToWorldSpace(local)); }

    static std::vector<bool> selection(const RateForm& form) {
        std::vector<bool> selected;
        for (const RateStar* star : form.getStars()) {
            selected.push_back(star->isSelected());
        }
        return selected;
    }
    static std::vector<bool> ticks(const FeedbackForm& form) {
        std::vector<bool> ticked;
        for (const FeedbackItem* item : form.getItems()) {
            ticked.push_back(item->isTicked());
        }
        return ticked;
    }

    const std::vector<std::string>& timeline() const { return host.calls; }
    // The persisted rating answer: "<stars> <date>" as the settings hold them, or "" when none.
    std::string storedAnswer() const {
        const engine::SettingValue* stars = settings->find("lastRateStar");
        const engine::SettingValue* date = settings->find("lastRateDate");
        if (!stars || !date) {
            return "";
        }
        return std::to_string(std::get<std::int32_t>(*stars)) + " " + std::get<std::string>(*date);
    }

    engine::MemorySettingsBackend* settings = nullptr;
    RecordingHost host;
    engine::RecordingAudioBackend& audio =
        engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    std::unique_ptr<TimelineRecorder> recorder = std::make_unique<TimelineRecorder>(host.calls);
    engine::testing::Harness harness;
    engine::NullRenderer renderer;

private:
    engine::RefPtr<RatingFlowScene> scene_;
};

} // namespace velmora::testing
