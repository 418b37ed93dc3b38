#include "DemoScene.h"

#include "DemoButton.h"
#include "DemoRect.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"

#include <array>

namespace velmora::desktop {

namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;

constexpr float kCell = 82;
constexpr int kBoardCells = 8;
constexpr std::array<Color3B, 7> kBlockColours = {{
    {236, 84, 84},
    {245, 166, 35},
    {248, 231, 28},
    {126, 211, 33},
    {74, 144, 226},
    {144, 19, 254},
    {80, 227, 194},
}};

} // namespace

bool DemoScene::init() {
    if (!Scene::init()) {
        return false;
    }
    const Size area = getContentSize();
    addChild(DemoRect::create(area, {28, 32, 58}), -10);
    addBoard(area);
    addSpinner(area);
    addButton(area);
    addFingerMarker();
    addBackKey();
    return true;
}

void DemoScene::addBoard(Size area) {
    const float side = kCell * kBoardCells;
    auto board = DemoRect::create({side + 12, side + 12}, {16, 18, 36});
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(area.width / 2, area.height * 0.52f);
    addChild(board);
    for (int row = 0; row < kBoardCells; ++row) {
        for (int column = 0; column < kBoardCells; ++column) {
            const bool filled = (row * 3 + column * 5) % 4 != 0;
            auto cell = DemoRect::create({kCell - 4, kCell - 4},
                                         filled ? kBlockColours[(row + column) % kBlockColours.size()]
                                                : Color3B{44, 50, 84});
            cell->setPosition(8 + column * kCell, 8 + (kBoardCells - 1 - row) * kCell);
            board->addChild(cell);
        }
    }
}

void DemoScene::addSpinner(Size area) {
    auto spinner = DemoRect::create({90, 90}, {255, 255, 255});
    spinner->setAnchorPoint({0.5f, 0.5f});
    spinner->setPosition(area.width / 2, area.height - 110);
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360)));
    auto pulse =
        engine::Sequence::create(engine::FadeTo::create(0.8f, 90), engine::FadeTo::create(0.8f, 255));
    spinner->runAction(engine::RepeatForever::create(pulse));
    addChild(spinner, 0, "spinner");
}

void DemoScene::addButton(Size area) {
    auto button = DemoButton::create({360, 110}, {92, 184, 92}, [this] { onButtonPressed(); });
    button->setPosition(area.width / 2, 130);
    addChild(button, 1, "button");

    auto counter = DemoRect::create({360, 16}, {16, 18, 36});
    counter->setAnchorPoint({0.5f, 0.5f});
    counter->setPosition(area.width / 2, 215);
    addChild(counter);
    counter_ = counter.get();
}

void DemoScene::onButtonPressed() {
    ++presses_;
    engine::Audio::getInstance()->playEffect(kClickSound);
    // One tick a press, ten to a row, then start again.
    if (presses_ % 10 == 1) {
        counter_->removeAllChildren();
    }
    auto tick = DemoRect::create({32, 12}, kBlockColours[presses_ % kBlockColours.size()]);
    tick->setPosition(4 + static_cast<float>((presses_ - 1) % 10) * 35.6f, 2);
    tick->setScale(0.2f);
    tick->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
    counter_->addChild(tick);
}

void DemoScene::addFingerMarker() {
    auto marker = DemoRect::create({36, 36}, {255, 255, 255});
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setOpacity(160);
    marker->setVisible(false);
    addChild(marker, 5);
    marker_ = marker.get();

    auto dimmer = DemoRect::create(getContentSize(), {0, 0, 0});
    dimmer->setOpacity(150);
    dimmer->setVisible(false);
    addChild(dimmer, 10);
    dimmer_ = dimmer.get();

    // Behind the button: sees every touch the button does not claim.
    auto listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](const engine::Touch& touch) {
        dimmer_->setVisible(false);
        marker_->setVisible(true);
        marker_->setPosition(touch.getLocation());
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
        if (dimmer_->isVisible()) {
            engine::Director::instance().end();
        } else {
            dimmer_->setVisible(true);
        }
    };
    engine::Director::instance().getEventDispatcher().addListener(listener, this);
}

bool DemoScene::isDimmed() const {
    return dimmer_ && dimmer_->isVisible();
}

} // namespace velmora::desktop
