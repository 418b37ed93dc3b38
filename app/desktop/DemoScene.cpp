/*
 * Builds a demo screen with a sample board, a button that plays a sound and counts presses, a
 * marker that follows the finger, and a dimming layer worked by the back key. init adds the parts
 * in turn, and later input reaches them through raw pointers kept to some of the children, which
 * must therefore stay in the scene. Pictures that cannot be loaded are replaced by rectangles or
 * left out, and text is left out when its font is missing.
 */
#include "DemoScene.h"

#include "DemoButton.h"
#include "DemoRect.h"
#include "engine/actions/Actions.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <string>

namespace velmora::desktop {

namespace {

using engine::Color3B;
using engine::RefPtr;
using engine::Size;

// The distance between cell centres; the cells are 78 wide, which leaves a gap of 4.
constexpr float kCell = 82;
constexpr int kBoardCells = 8;
constexpr const char* kFont = "Fonts/font_common.fnt";
constexpr std::array<Color3B, 7> kBlockColours = {{
    {236, 84, 84},
    {245, 166, 35},
    {248, 231, 28},
    {126, 211, 33},
    {74, 144, 226},
    {144, 19, 254},
    {80, 227, 194},
}};

// The atlas frame, or a rectangle of the given size and colour when there is none.
RefPtr<engine::Node> frameOr(const std::string& frame, Size size, Color3B colour) {
    if (auto sprite = engine::Sprite::createWithSpriteFrameName(frame)) {
        return sprite;
    }
    auto rect = DemoRect::create(size, colour);
    // The callers position the result by its centre, so the rectangle needs a centred anchor.
    rect->setAnchorPoint({0.5f, 0.5f});
    return rect;
}

RefPtr<engine::Node> fileOr(const std::string& file, Size size, Color3B colour) {
    if (auto sprite = engine::Sprite::createWithFile(file)) {
        return sprite;
    }
    auto rect = DemoRect::create(size, colour);
    rect->setAnchorPoint({0.5f, 0.5f});
    return rect;
}

// May return null, so callers check the result before using it.
RefPtr<engine::Label> label(const std::string& text, float size) {
    auto label = engine::Label::createWithBMFont(kFont, text, engine::TextHAlignment::Center);
    if (label) {
        label->setBMFontSize(size);
    }
    return label;
}

} // namespace

bool DemoScene::init() {
    // The base class must be initialised first, because the layout below is computed from the
    // content size.
    if (!Scene::init()) {
        return false;
    }
    const Size area = getContentSize();
    addBackground(area);
    addTitle(area);
    addBoard(area);
    addButton(area);
    addFingerMarker();
    addBackKey();
    return true;
}

void DemoScene::addBackground(Size area) {
    addChild(DemoRect::create(area, {28, 32, 58}), -10);
    // Two mirrored halves meeting in the middle, scaled to cover the screen.
    const float scale = std::max(area.width / 720.0f, area.height / 1280.0f);
    for (bool right : {false, true}) {
        auto half = engine::Sprite::createWithFile("Textures/Loading/game_main_bg.png");
        if (!half) {
            // Without the picture, the plain rectangle added above remains as the background.
            return;
        }
        // The left half is anchored at its right edge and the mirrored one at its left edge, so
        // both meet at the centre position.
        half->setAnchorPoint({right ? 0.0f : 1.0f, 0.5f});
        half->setFlippedX(right);
        half->setPosition(area.width / 2, area.height / 2);
        // Dividing by the picture's height makes the result independent of its resolution. For an
        // area of 720 x 1600 the scale is 1.25, and each half ends up 1600 high.
        half->setScale(scale * 1280.0f / half->getContentSize().height);
        addChild(half, -9);
    }
}

void DemoScene::addTitle(Size area) {
    auto logo = fileOr("Textures/Loading/game_logo.png", {620, 250}, {245, 166, 35});
    logo->setScale(0.7f);
    logo->setPosition(area.width / 2, area.height - 130);
    addChild(logo);

    auto spinner = fileOr("Textures/Loading/game_loading_circle.png", {96, 96}, {255, 255, 255});
    spinner->setPosition(area.width - 70, area.height - 250);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
    auto pulse =
        engine::Sequence::create(engine::FadeTo::create(0.8f, 90), engine::FadeTo::create(0.8f, 255));
    // Runs alongside the rotation: a turn takes 2 seconds and a fade down and up 1.6, so the two
    // drift against each other.
    spinner->runAction(engine::RepeatForever::create(pulse));
    addChild(spinner, 0, "spinner");

    if (auto hint = label("Esc: dim, Esc again: quit", 22)) {
        hint->setPosition(area.width / 2, 30);
        hint->setOpacity(200);
        addChild(hint);
    }
}

void DemoScene::addBoard(Size area) {
    const float side = kCell * kBoardCells;
    auto board = engine::Node::create();
    board->setContentSize({side, side});
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(area.width / 2, area.height * 0.5f);
    addChild(board);
    for (int row = 0; row < kBoardCells; ++row) {
        for (int column = 0; column < kBoardCells; ++column) {
            // A fixed pattern that leaves gaps: row 0, column 0 gives 0 and stays empty, while
            // column 1 gives 5 % 4 = 1 and is filled.
            const bool filled = (row * 3 + column * 5) % 4 != 0;
            const int type = (row + column) % 7;
            // Types run from 0 to 6 to index the colours, but the frame names count from 1, so
            // type 1 uses "game_block_2.png".
            auto cell = filled ? frameOr("game_block_" + std::to_string(type + 1) + ".png", {78, 78},
                                         kBlockColours[type])
                               : frameOr("game_block_bg.png", {78, 78}, {44, 50, 84});
            // Rows count from the top while y grows upwards, hence the reversal: row 0 is centred
            // at 41 + 7 * 82 = 615 and row 7 at 41.
            cell->setPosition(kCell / 2 + column * kCell, kCell / 2 + (kBoardCells - 1 - row) * kCell);
            board->addChild(cell);
        }
    }
}

void DemoScene::addButton(Size area) {
    auto face = frameOr("common_btn_green.png", {322, 164}, {92, 184, 92});
    if (auto caption = label("Play a sound", 34)) {
        caption->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2 + 4);
        // As a child of the face, the caption shrinks together with the button when it is held.
        face->addChild(caption);
    }
    auto button = DemoButton::create(face, [this] { onButtonPressed(); });
    button->setPosition(area.width / 2, 140);
    addChild(button, 1, "button");

    auto ticks = DemoRect::create({360, 16}, {16, 18, 36});
    ticks->setAnchorPoint({0.5f, 0.5f});
    ticks->setPosition(area.width / 2, 240);
    addChild(ticks);
    // onButtonPressed uses this pointer without a check, so the row must exist before the first
    // press can arrive.
    ticks_ = ticks.get();

    if (auto pressed = label("Pressed 0 times", 28)) {
        pressed->setPosition(area.width / 2, 272);
        addChild(pressed);
        pressLabel_ = pressed.get();
    }
}

void DemoScene::onButtonPressed() {
    ++presses_;
    engine::Audio::getInstance()->playEffect(kClickSound);
    if (pressLabel_) {
        // The label is absent when the font could not be loaded; presses are counted and ticks
        // drawn all the same.
        pressLabel_->setString("Pressed " + std::to_string(presses_) + (presses_ == 1 ? " time" : " times"));
    }
    // One tick a press, ten to a row, then start again.
    if (presses_ % 10 == 1) {
        ticks_->removeAllChildren();
    }
    auto tick = DemoRect::create({32, 12}, kBlockColours[presses_ % kBlockColours.size()]);
    // Ticks are 35.6 apart: the first sits at 4 and the tenth at 324.4, which with a width of 32
    // ends at 356.4, inside the 360 of the row. Press 11 clears the row and starts at 4 again.
    tick->setPosition(4 + static_cast<float>((presses_ - 1) % 10) * 35.6f, 2);
    tick->setScale(0.2f);
    tick->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
    ticks_->addChild(tick);
}

void DemoScene::addFingerMarker() {
    auto marker = frameOr("game_star.png", {36, 36}, {255, 255, 255});
    marker->setOpacity(200);
    marker->setVisible(false);
    addChild(marker, 5);
    marker_ = marker.get();

    auto dimmer = DemoRect::create(getContentSize(), {0, 0, 0});
    dimmer->setOpacity(150);
    dimmer->setVisible(false);
    // The order of 10 puts the dimmer above the marker at 5 and the button at 1.
    addChild(dimmer, 10);
    dimmer_ = dimmer.get();

    // Behind the button: sees every touch the button does not claim.
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) {
        // A touch that arrives here also lifts the dimming, so the next back key dims again
        // instead of quitting.
        dimmer_->setVisible(false);
        marker_->setVisible(true);
        marker_->setPosition(touch.getLocation());
        // Claiming the touch is what brings the later move and end callbacks, which move the
        // marker and hide it.
        return true;
    };
    listener->onTouchMoved = [this](const engine::Touch& touch) {
        marker_->setPosition(touch.getLocation());
    };
    listener->onTouchEnded = [this](const engine::Touch&) { marker_->setVisible(false); };
    listener->onTouchCancelled = [this](const engine::Touch&) { marker_->setVisible(false); };
    engine::Director::instance().getEventDispatcher().addListener(listener, this);
}

void DemoScene::addBackKey() {
    auto listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](engine::KeyCode key) {
        if (key != engine::KeyCode::Back) {
            return;
        }
        // The dimmer's visibility is the whole state of the two-step exit: the first release shows
        // it, and a second one while it is still visible ends the director.
        if (dimmer_->isVisible()) {
            engine::Director::instance().end();
        } else {
            dimmer_->setVisible(true);
        }
    };
    engine::Director::instance().getEventDispatcher().addListener(listener, this);
}

bool DemoScene::isDimmed() const {
    // The null check covers a call made before init has created the dimmer.
    return dimmer_ && dimmer_->isVisible();
}

} // namespace velmora::desktop
