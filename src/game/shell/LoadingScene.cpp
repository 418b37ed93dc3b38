/*
 * Shows the loading screen and brings the game's shared resources up in a fixed order. init builds
 * the picture tree, onEnter requests the atlas textures, and each completion advances a counter
 * and the bar. The completion that brings the counter to the total registers the frame lists and
 * starts four timers, the last of which replaces the scene. The counters and the request flag tie
 * these stages together, so they must be set before the first texture is requested.
 */
#include "shell/LoadingScene.h"

#include "core/ShapeConfig.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Director.h"
#include "shell/AudioHelper.h"
#include "shell/HomeScene.h"
#include "shell/JniUtils.h"
#include "shell/MenuBackground.h"

#include <string>
#include <vector>

namespace velmora {

namespace {

constexpr const char* kBarFrame = "Textures/Loading/game_loading_bg.png";
constexpr const char* kBar = "Textures/Loading/game_loading_bar.png";
constexpr const char* kGlow = "Textures/Loading/game_loading_glowbar.png";
constexpr const char* kLoadingText = "Textures/Loading/game_text_loading.png";
constexpr const char* kDot = "Textures/Loading/game_loading_point.png";

// Fractions of the picture, not pixels: the stretchable centre starts at 40% of each side and
// spans 10%, so the ends of the frame keep their shape at 564 by 75.
constexpr engine::Rect kBarFrameCentre{0.4f, 0.4f, 0.1f, 0.1f};
constexpr engine::Size kBarFrameSize{564, 75};

} // namespace

LoadingScene::LoadingScene() : alive_(std::make_shared<bool>(true)) {}

LoadingScene::~LoadingScene() = default;

// The paths must be the same ones init and requestTextures use later, or the early decoding is of
// no use to them.
void LoadingScene::prefetchPictures() {
    std::vector<std::string> pictures{
        kMenuBackgroundPicture, kMenuLogoPicture, kBarFrame, kBar, kGlow, kLoadingText, kDot};
    for (const Atlas& atlas : kAtlases) {
        pictures.emplace_back(atlas.texture);
    }
    engine::TextureCache::getInstance().prefetchImages(pictures);
}

bool LoadingScene::init() {
    if (!Scene::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    addMenuBackground(*this, visible);
    addMenuLogo(*this, visible);
    addProgress(visible);
    return true;
}

// The group sits at 46% of the height, and its children are placed relative to it: on a 720 by
// 1280 screen its origin is (360, 588.8), so the dots lie at y 502.8.
void LoadingScene::addProgress(engine::Size visible) {
    auto group = engine::Node::create();
    group->setPosition(0.5f * visible.width, 0.46f * visible.height);

    if (auto frame = engine::NineSliceSprite::createWithFile(kBarFrame, kBarFrameCentre)) {
        frame->setPreferredSize(kBarFrameSize);
        group->addChild(frame);
    }
    if (auto bar = engine::ProgressBar::createHorizontal(engine::Sprite::createWithFile(kBar))) {
        bar->setPercentage(0);
        group->addChild(bar);
        // Not an owning pointer: the group keeps the bar alive. It stays null when the bar could
        // not be created, and loading then goes on without it.
        progressBar_ = bar.get();
    }
    addPictureFile(*group, kGlow, {0, -29});
    addPictureFile(*group, kLoadingText, {-30, -80});
    for (float x : {74.0f, 96.0f, 118.0f}) {
        addPictureFile(*group, kDot, {x, -86});
    }
    addChild(group);
}

void LoadingScene::onEnter() {
    Scene::onEnter();
    // Entering again (after a detach) must not count the atlases twice.
    if (texturesRequested_) {
        return;
    }
    texturesRequested_ = true;
    // Both counters are set before any request, so that even a completion arriving during
    // addImageAsync compares against the right total.
    loadedCount_ = 0;
    totalCount_ = static_cast<std::int32_t>(kAtlases.size());
    requestTextures();
}

void LoadingScene::requestTextures() {
    // The callbacks hold a raw `this` and only a weak reference to the flag. The flag dies with
    // the scene, so an expired reference means `this` must not be touched.
    const std::weak_ptr<bool> alive = alive_;
    for (const Atlas& atlas : kAtlases) {
        engine::TextureCache::getInstance().addImageAsync(std::string(atlas.texture),
                                                          [this, alive](engine::Texture2D* texture) {
                                                              if (!alive.expired()) {
                                                                  loadingCallBack(texture);
                                                              }
                                                          });
    }
}

void LoadingScene::loadingCallBack(engine::Texture2D*) {
    ++loadedCount_;
    if (progressBar_ && totalCount_ > 0) {
        // With five atlases, the second completion gives 100 * 2 / 5 = 40 percent.
        progressBar_->setPercentage(100.0f * static_cast<float>(loadedCount_) /
                                    static_cast<float>(totalCount_));
    }
    // Testing for equality lets the final stage run only at the completion that reaches the total;
    // a surplus call would not start the timers again.
    if (loadedCount_ != totalCount_) {
        return;
    }
    registerFrameLists();
    startTimers();
}

void LoadingScene::registerFrameLists() {
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (const Atlas& atlas : kAtlases) {
        // The lookup key must be the very path passed to addImageAsync, which is why both come
        // from kAtlases.
        const engine::RefPtr<engine::Texture2D> texture =
            textures.getTextureForKey(std::string(atlas.texture));
        frames.addSpriteFramesWithFile(std::string(atlas.frameList), texture.get());
    }
}

// The delays all count from this moment rather than from one another. Spreading the work over
// separate timers lets frames be drawn between the steps, and the hand-over has the longest delay
// so that the other three come first.
void LoadingScene::startTimers() {
    scheduleOnce([this](float dt) { loadShape(dt); }, kShapeDelay, "loadShape");
    scheduleOnce([this](float dt) { loadAudio(dt); }, kAudioDelay, "loadAudio");
    scheduleOnce([this](float dt) { loadAd(dt); }, kAdDelay, "loadAd");
    scheduleOnce([this](float dt) { enterHomeScene(dt); }, kHandOverDelay, "enterHomeScene");
}

void LoadingScene::loadShape(float) {
    ShapeConfig::getInstance()->parse();
}

void LoadingScene::loadAudio(float) {
    AudioHelper::preload();
}

void LoadingScene::loadAd(float) {
    JniUtils::initializeAD();
}

void LoadingScene::enterHomeScene(float) {
    // The explicit conversion gives both branches of the conditional the same pointer type.
    engine::RefPtr<engine::Scene> next =
        nextScene_ ? nextScene_() : engine::RefPtr<engine::Scene>(HomeScene::create());
    if (next) {
        engine::Director::getInstance().replaceScene(next);
    }
}

} // namespace velmora
