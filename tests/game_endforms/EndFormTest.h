// The fixture of the end-of-game form tests: the headless game platform of the Classic tests (the
// build's generated resources, recorded sounds, bus and host) with a plain BaseScene on screen, on
// which the forms are opened as the mode scenes open them.
#pragma once

#include "HeadlessClassic.h"
#include "shell/BaseForm.h"
#include "shell/BaseScene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace velmora::testing {

// Host calls and bus messages in the order they happened, as "post <type>" and the host's
// "name arguments...".
class Timeline : public IMessageHandler {
public:
    explicit Timeline(const RecordingHost& host) : host_(host), seen_(host.calls.size()) {
        MessageDispatcher::getInstance()->attach(this);
    }
    ~Timeline() override { MessageDispatcher::getInstance()->detach(this); }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    bool handleMessage(const Telegram& telegram) override {
        takeHostCalls();
        events_.push_back("post " + std::to_string(telegram.type));
        return true;
    }
    const std::vector<std::string>& events() {
        takeHostCalls();
        return events_;
    }

private:
    void takeHostCalls() {
        for (; seen_ < host_.calls.size(); ++seen_) {
            events_.push_back(host_.calls[seen_]);
        }
    }

    const RecordingHost& host_;
    std::size_t seen_;
    std::vector<std::string> events_;
};

class EndFormTest : public ::testing::Test {
protected:
    static constexpr engine::Vec2 kCentre{360, 640};
    static constexpr std::uint8_t kMaskOpacity = 125;

    static void SetUpTestSuite() { loadGameResources(VELMORA_RESOURCES); }
    static void TearDownTestSuite() { unloadGameResources(); }

    void SetUp() override {
        engine::RefPtr<BaseScene> built = BaseScene::create();
        ASSERT_NE(built, nullptr);
        game.harness.runScene(built);
        scene = built.get();
    }

    // Opens the form as every scene does and hands it back.
    template <typename Form>
    Form* open(const engine::RefPtr<Form>& form, FormOpenEffect effect = FORM_OPEN_NONE) {
        EXPECT_NE(form, nullptr);
        scene->openForm(form.get(), effect, kMaskOpacity);
        return form.get();
    }

    bool isOnScreen(const BaseForm* form) const { return form->getParent() == scene; }

    // A point given relative to the form's centre, as a finger finds it.
    void tapOnForm(engine::Vec2 offset) { game.harness.tap(kCentre + offset); }

    // Two quick taps on a button of the form, or two back-key closes of it.
    template <typename Form>
    void answerTwice(Form& form, bool backKey, engine::Vec2 button) {
        for (int i = 0; i < 2; ++i) {
            if (backKey) {
                form.onClose();
            } else {
                tapOnForm(button);
            }
        }
    }

    int timesPlayed(const std::string& sound) const {
        const std::vector<std::string> played = game.audio.played();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }

    HeadlessClassic game;
    BaseScene* scene = nullptr;
};

} // namespace velmora::testing
