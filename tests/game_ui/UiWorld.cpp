/*
 * Sets up and takes down the in-memory surroundings of the UI tests and keeps a log of bus
 * messages for them to query. SetUp installs the settings backend first, then the harness,
 * renderer, sound and frames, and last the recorder, which appends to posted_. The query methods
 * read that log in posting order. TearDown removes the recorder and harness before the singletons.
 */
#include "UiWorld.h"

#include "core/IMessageHandler.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/Audio.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "shell/BaseScene.h"
#include "shell/UserData.h"

namespace velmora::test {

class UiWorld::Recorder : public IMessageHandler {
public:
    // The log belongs to the fixture and is held by reference, so its entries outlive the
    // recorder.
    explicit Recorder(std::vector<Posted>& posted) : posted_(posted) {
        MessageDispatcher::getInstance()->attach(this);
    }
    bool handleMessage(const Telegram& telegram) override {
        Posted entry{telegram.type, telegram.payload, {}, 0};
        // Position and scale are copied at once because the shape may have moved by the time a
        // test looks. Other payloads are not read as nodes, since their type is not known here;
        // their entries keep a scale of 0.
        const bool aboutShape = telegram.type == MSG_SHAPE_DRAGGING || telegram.type == MSG_SHAPE_DROPPED;
        if (aboutShape && telegram.payload) {
            const auto* shape = static_cast<const engine::Node*>(telegram.payload);
            entry.shapePosition = shape->getPosition();
            entry.shapeScale = shape->getScale();
        }
        posted_.push_back(entry);
        return true;
    }

private:
    std::vector<Posted>& posted_;
};

// Defined here, where Recorder is complete: the unique_ptr member must be able to delete it, and
// the header just declares the class.
UiWorld::UiWorld() = default;
UiWorld::~UiWorld() = default;

void UiWorld::SetUp() {
    engine::SettingsStore::getInstance().setBackend(std::make_unique<engine::MemorySettingsBackend>());
    harness_ = std::make_unique<engine::testing::Harness>(engine::Size(720, 1280));
    harness_->director().setRenderer(&renderer_);
    // Audio takes ownership of the backend; audio_ borrows it until TearDown destroys Audio.
    audio_ = &engine::Audio::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
    registerFrames();
    recorder_ = std::make_unique<Recorder>(posted_);
}

void UiWorld::TearDown() {
    recorder_.reset();
    harness_.reset();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::Audio::destroyInstance();
    UserData::destroyInstance();
    MessageDispatcher::destroyInstance();
    engine::SettingsStore::getInstance().setBackend(nullptr);
}

void UiWorld::registerFrames() {
    // One sheet of 512 x 256 pixels, four bytes each, backs all the frames. Its pixels are all
    // alike, so frames may overlap, as game_block_1.png and game_block_bg.png do.
    engine::Image image{512, 256, std::vector<std::uint8_t>(512 * 256 * 4, 255)};
    engine::RefPtr<engine::Texture2D> atlas = engine::Texture2D::createWithImage(std::move(image));
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    auto add = [&](const std::string& name, engine::Rect rect) {
        frames.addSpriteFrame(engine::SpriteFrame::create(atlas, rect), name);
    };
    add(BaseScene::kMaskFrame, {0, 0, 8, 8});
    add("btn.png", {0, 100, 100, 60});
    add("other_btn.png", {100, 100, 100, 60});
    for (int type = 1; type <= 7; ++type) {
        add("game_block_" + std::to_string(type) + ".png", {static_cast<float>(80 * (type - 1)), 0, 80, 80});
    }
    add("game_block_gray.png", {0, 170, 80, 80});
    add("game_rotate_circle.png", {80, 170, 80, 80});
    add("game_power_video.png", {160, 170, 90, 60});
    add("game_power_bg.png", {250, 170, 80, 80});
    add("game_power_mask.png", {330, 170, 80, 80});
    add("game_star.png", {410, 170, 40, 40});
    add("game_block_bg.png", {0, 0, 80, 80});
    add("game_block_hint.png", {80, 0, 80, 80});
    add("game_center_bg.png", {0, 0, 512, 256});
    add("game_bomb.png", {450, 170, 40, 40});
}

// The local RefPtr ends with this call, so the returned reference relies on the harness keeping
// the scene.
BaseScene& UiWorld::runBaseScene() {
    engine::RefPtr<BaseScene> scene = BaseScene::create();
    harness_->runScene(scene);
    return *scene;
}

std::vector<int> UiWorld::postedTypes() const {
    std::vector<int> types;
    for (const Posted& entry : posted_) {
        types.push_back(entry.type);
    }
    return types;
}

// The entries are copies, so the result stays usable after clearPosted.
std::vector<Posted> UiWorld::postedOf(int type) const {
    std::vector<Posted> result;
    for (const Posted& entry : posted_) {
        if (entry.type == type) {
            result.push_back(entry);
        }
    }
    return result;
}

int UiWorld::countPosted(int type) const {
    return static_cast<int>(postedOf(type).size());
}

void UiWorld::setSoundOn(bool on) {
    UserData::getInstance()->setSoundOn(on);
}

} // namespace velmora::test
