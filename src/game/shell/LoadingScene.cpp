#include "shell/LoadingScene.h"

#include "core/ShapeConfig.h"
#include "effects/EffectNode.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/TextureCache.h"
#include "engine/scene/Director.h"
#include "shell/AudioHelper.h"
#include "shell/JniUtils.h"

#include <algorithm>
#include <string>

namespace velmora {

namespace {

constexpr const char* kBackground = "Textures/Loading/game_main_bg.png";
constexpr const char* kLogo = "Textures/Loading/game_logo.png";
constexpr const char* kBarFrame = "Textures/Loading/game_loading_bg.png";
constexpr const char* kBar = "Textures/Loading/game_loading_bar.png";
constexpr const char* kGlow = "Textures/Loading/game_loading_glowbar.png";
constexpr const char* kLoadingText = "Textures/Loading/game_text_loading.png";
constexpr const char* kDot = "Textures/Loading/game_loading_point.png";

constexpr engine::Rect kBarFrameCentre{0.4f, 0.4f, 0.1f, 0.1f};
constexpr engine::Size kBarFrameSize{564, 75};
constexpr float kBackgroundHeight = 1280;

// A missing picture leaves its place empty; the rest of the layout stays.
engine::Sprite* addPicture(engine::Node& parent, const char* file, engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithFile(file);
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(position);
    parent.addChild(sprite);
    return sprite.get();
}

void addBackgroundHalf(engine::Node& group, bool mirrored) {
    engine::Sprite* half = addPicture(group, kBackground, {0, 0});
    if (!half) {
        return;
    }
    const float height = half->getContentSize().height;
    if (height > 0) {
        half->setScale(kBackgroundHeight / height);
    }
    half->setAnchorPoint(mirrored ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f});
    half->setFlippedX(mirrored);
}

} // namespace

LoadingScene::LoadingScene() : alive_(std::make_shared<bool>(true)) {}

LoadingScene::~LoadingScene() = default;

bool LoadingScene::init() {
    if (!Scene::init()) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    addBackground(visible);
    addLogo(visible);
    addProgress(visible);
    return true;
}

void LoadingScene::addBackground(engine::Size visible) {
    auto group = engine::Node::create();
    group->setPosition(0.5f * visible.width, 0.5f * visible.height);
    const float a = visible.width / 720.0f;
    const float b = visible.height / 1280.0f;
    if (a > 0 && b > 0) {
        group->setScale(std::max(a / b, b / a));
    }
    addBackgroundHalf(*group, false);
    addBackgroundHalf(*group, true);
    addChild(group);
}

void LoadingScene::addLogo(engine::Size visible) {
    addPicture(*this, kLogo, {0.5f * visible.width, 0.76f * visible.height});
}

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
        progressBar_ = bar.get();
    }
    addPicture(*group, kGlow, {0, -29});
    addPicture(*group, kLoadingText, {-30, -80});
    for (float x : {74.0f, 96.0f, 118.0f}) {
        addPicture(*group, kDot, {x, -86});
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
    loadedCount_ = 0;
    totalCount_ = static_cast<std::int32_t>(kAtlases.size());
    requestTextures();
}

void LoadingScene::requestTextures() {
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
        progressBar_->setPercentage(100.0f * static_cast<float>(loadedCount_) /
                                    static_cast<float>(totalCount_));
    }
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
        const engine::RefPtr<engine::Texture2D> texture =
            textures.getTextureForKey(std::string(atlas.texture));
        frames.addSpriteFramesWithFile(std::string(atlas.frameList), texture.get());
    }
}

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
    EffectNode::preloadAssets();
}

void LoadingScene::loadAd(float) {
    JniUtils::initializeAD();
}

void LoadingScene::enterHomeScene(float) {
    if (!nextScene_) {
        return;
    }
    if (engine::RefPtr<engine::Scene> next = nextScene_()) {
        engine::Director::getInstance().replaceScene(next);
    }
}

} // namespace velmora
