/*
 * Assembles the shared menu pictures from plain image files and attaches them to a given scene.
 * The background is laid out in a 720 by 1280 space centred on the screen, then scaled as one
 * group.
 */
#include "shell/MenuBackground.h"

#include "engine/draw/Sprite.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr float kBackgroundHeight = 1280;
constexpr float kLogoHeight = 0.76f;

void addBackgroundHalf(engine::Node& group, bool mirrored) {
    engine::Sprite* half = addPictureFile(group, kMenuBackgroundPicture, {0, 0});
    if (!half) {
        return;
    }
    const float height = half->getContentSize().height;
    if (height > 0) {
        // A picture 640 high is scaled by 2 to reach 1280; the check avoids dividing by zero.
        half->setScale(kBackgroundHeight / height);
    }
    // One half hangs from its right edge and the other from its left, so both meet at x 0.
    half->setAnchorPoint(mirrored ? engine::Vec2{0, 0.5f} : engine::Vec2{1, 0.5f});
    half->setFlippedX(mirrored);
}

} // namespace

engine::Sprite* addPictureFile(engine::Node& parent, const char* file, engine::Vec2 position) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithFile(file);
    if (!sprite) {
        return nullptr;
    }
    sprite->setPosition(position);
    parent.addChild(sprite);
    return sprite.get();
}

void addMenuBackground(engine::Node& scene, engine::Size visible) {
    auto group = engine::Node::create();
    group->setPosition(0.5f * visible.width, 0.5f * visible.height);
    const float a = visible.width / 720.0f;
    const float b = visible.height / 1280.0f;
    if (a > 0 && b > 0) {
        // Never below 1: a 720 by 1600 screen gives a = 1 and b = 1.25, hence a scale of 1.25.
        group->setScale(std::max(a / b, b / a));
    }
    addBackgroundHalf(*group, false);
    addBackgroundHalf(*group, true);
    scene.addChild(group);
}

void addMenuLogo(engine::Node& scene, engine::Size visible) {
    addPictureFile(scene, kMenuLogoPicture, {0.5f * visible.width, kLogoHeight * visible.height});
}

} // namespace velmora
