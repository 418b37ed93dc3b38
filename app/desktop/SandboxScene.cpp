/*
 * Runs a small endless puzzle from the board, the tray and the effects, which are tied together by
 * messages. Drag and drop messages go to the board; the outcome messages then update the tray,
 * deal new pieces or play effects. After each deal and each placement the remaining pieces are
 * tested against the board, and if none fits a timer starts a fresh game. The board therefore has
 * to be filled before a group is dealt.
 */
#include "SandboxScene.h"

#include "SandboxAutoplay.h"
#include "core/BlockPool.h"
#include "core/ClearLineData.h"
#include "core/MessageType.h"
#include "core/PlaceBoard.h"
#include "core/ShapeConfig.h"
#include "core/TouchBoard.h"
#include "effects/ClearParticlePool.h"
#include "effects/EffectNode.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace velmora::desktop {

namespace {

constexpr int kPoolBlocks = 50;
constexpr int kPoolBursts = 24;
constexpr int kDealtShapes = 35; // the pieces a group is drawn from
constexpr float kStartOverDelay = 1.0f;
constexpr const char* kStartOverTimer = "startOver";

// Dividing by RAND_MAX + 1 keeps the quotient below 1, so the result runs from 0 to limit - 1: a
// limit of 8 gives 0 to 7, a valid board index.
int randomBelow(int limit) {
    return static_cast<int>(std::rand() / (static_cast<double>(RAND_MAX) + 1.0) * limit);
}

// A board string with about 45 % of the cells filled in random colours and no line already full.
std::string randomBoardString() {
    int types[8][8];
    for (auto& row : types) {
        for (int& cell : row) {
            // The values 0 to 44 out of 0 to 99 fill the cell, with a colour from 1 to 7; 0 means
            // empty.
            cell = randomBelow(100) < 45 ? 1 + randomBelow(7) : 0;
        }
    }
    // One pass is enough, because emptying a cell can never fill another line.
    for (int i = 0; i < 8; ++i) {
        const bool rowFull = std::all_of(types[i], types[i] + 8, [](int t) { return t != 0; });
        if (rowFull) {
            types[i][randomBelow(8)] = 0;
        }
        const bool columnFull = std::all_of(types, types + 8, [i](const int* row) { return row[i] != 0; });
        if (columnFull) {
            types[randomBelow(8)][i] = 0;
        }
    }
    std::string text;
    for (int k = 0; k < 64; ++k) {
        // Cells are written row by row with a comma before each one but the first: k = 10 is row
        // 1, column 2.
        text += (k ? "," : "") + std::to_string(types[k / 8][k % 8]);
    }
    return text;
}

void addDecoration(engine::Node& layer, const char* frame, engine::Vec2 anchor, engine::Vec2 position,
                   bool flipped = false) {
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // A missing frame only leaves the decoration out; the scene still comes up.
    if (!sprite) {
        return;
    }
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    sprite->setFlippedX(flipped);
    layer.addChild(sprite);
}

} // namespace

engine::RefPtr<SandboxScene> SandboxScene::create(bool autoplay) {
    return engine::createInitialised<SandboxScene>(autoplay);
}

SandboxScene::SandboxScene() = default;

// Blocks and bursts still in this scene's tree go with the tree; the pools hold only the free ones.
SandboxScene::~SandboxScene() {
    BlockPool::destroyInstance();
    ClearParticlePool::destroyInstance();
}

// Builds from the back to the front: pools, centred layer, background, board, tray, effects. The
// random board is loaded before the first deal because dealGroup tests the pieces against it.
bool SandboxScene::init(bool autoplay) {
    if (!BaseScene::init()) {
        return false;
    }
    // Parses the catalogue only if the app has not done so already.
    if (ShapeConfig::getInstance()->getShapeCount() == 0) {
        ShapeConfig::getInstance()->parse();
    }
    BlockPool::getInstance()->initPool(kPoolBlocks);
    ClearParticlePool::getInstance()->initPool(kPoolBursts);

    const engine::Size visible = engine::Director::instance().getVisibleSize();
    gameLayer_ = engine::Node::create();
    gameLayer_->setPosition(visible.width / 2, visible.height / 2);
    addChild(gameLayer_, 2);
    addBackground(*gameLayer_, visible);

    board_ = PlaceBoard::create();
    board_->setPosition(0, 0.04f * visible.height);
    gameLayer_->addChild(board_);
    tray_ = TouchBoard::create({230, 228}, 0.4f);
    // The tray is placed relative to the board, so it follows when the board's height changes with
    // the visible size. Its original position is taken from the result, so it must be set
    // afterwards.
    tray_->setPosition(board_->getPosition() + engine::Vec2(0, -467));
    tray_->setOriginalPos(tray_->getPosition());
    gameLayer_->addChild(tray_);
    effects_ = EffectNode::create();
    // Effects are optional: without them the game plays on, and the message handler checks for
    // null before using them.
    if (effects_) {
        effects_->setPosition(board_->getPosition());
        gameLayer_->addChild(effects_);
    }

    board_->loadBlocksByStr(randomBoardString());
    dealGroup();
    // Comes last because the scripted finger reads the board and the tray through the scene.
    if (autoplay) {
        autoplay_ = std::make_unique<SandboxAutoplay>(*this);
        autoplay_->start();
    }
    return true;
}

void SandboxScene::addBackground(engine::Node& layer, engine::Size visible) {
    if (engine::RefPtr<engine::Sprite> background =
            engine::Sprite::createWithSpriteFrameName("game_bg.png")) {
        // r compares the visible shape with 720 by 1280, and the larger of r and 1/r enlarges the
        // picture to cover it. At 720 by 1440, r is 1.125, so the picture is drawn 1440 high; at
        // 960 by 1280, r is 0.75 and 1/r makes it 1.33 times as large.
        const float r = (720.0f / visible.width) / (1280.0f / visible.height);
        background->setScale(std::max(r, 1 / r) * 1280.0f / background->getContentSize().height);
        layer.addChild(background);
    }
    const float w = visible.width / 2;
    const float h = visible.height / 2;
    addDecoration(layer, "game_dcr_top.png", {0.5f, 1}, {0, h});
    addDecoration(layer, "game_dcr_top_side.png", {0, 1}, {-w, h}, true);
    addDecoration(layer, "game_dcr_top_side.png", {1, 1}, {w, h});
    addDecoration(layer, "game_dcr_bottom_left.png", {0, 0}, {-w, -h});
    addDecoration(layer, "game_dcr_bottom_right.png", {1, 0}, {w, -h});
}

bool SandboxScene::handleMessage(const Telegram& telegram) {
    BaseScene::handleMessage(telegram);
    // Messages that arrive before init has made the board go to the base scene only.
    if (!board_) {
        return true;
    }
    switch (telegram.type) {
    case MSG_SHAPE_DRAGGING:
        // The payload is an untyped pointer, so each case must cast to the type that the sender of
        // that message passes.
        board_->onShapeDragging(static_cast<Shape*>(telegram.payload));
        break;
    case MSG_SHAPE_DROPPED:
        board_->onShapePlace(static_cast<Shape*>(telegram.payload));
        break;
    case MSG_SHAPE_PLACED:
        afterPlacement();
        break;
    case MSG_PLACE_FAILED:
        tray_->onPlaceFailed();
        break;
    case MSG_BLOCK_CLEARED:
        if (effects_) {
            effects_->playClearEffect(static_cast<const ClearBlockData*>(telegram.payload));
        }
        break;
    case MSG_LINES_CLEARED: {
        const auto* lines = static_cast<const ClearLineData*>(telegram.payload);
        if (effects_ && lines && lines->lineCount > 0) {
            effects_->playFloatingEffect(lines);
        }
        break;
    }
    default:
        break;
    }
    return true;
}

void SandboxScene::dealGroup() {
    // The three draws are independent, so a group can hold the same piece twice or three times.
    tray_->createNextGroup({randomBelow(kDealtShapes), randomBelow(kDealtShapes), randomBelow(kDealtShapes)});
    if (!markUnfitPieces()) {
        // The delay leaves the grey pieces on show for a second. It also means that a fresh group
        // that does not fit leads to another timer and not to recursion.
        scheduleOnce([this](float) { startOver(); }, kStartOverDelay, kStartOverTimer);
    }
}

void SandboxScene::afterPlacement() {
    // The tray has to take in the placement first, since both tests below read its slots.
    tray_->onPlaceSuc();
    // An empty tray must be caught before markUnfitPieces, which finds no fitting piece there and
    // would make the game start over.
    if (tray_->isAllEmpty()) {
        dealGroup();
    } else if (!markUnfitPieces()) {
        scheduleOnce([this](float) { startOver(); }, kStartOverDelay, kStartOverTimer);
    }
}

// Visits every slot even after one fits, so that each piece's grey is brought up to date,
// including pieces that fit again after a line was cleared.
bool SandboxScene::markUnfitPieces() {
    bool anyFits = false;
    for (int i = 0; i < TouchBoard::kSlotCount; ++i) {
        const Shape& shape = *tray_->getShape(i);
        if (shape.isEmpty()) {
            continue;
        }
        const bool fits = !board_->getValidPlaceList(shape.getCellOffsets()).empty();
        anyFits = anyFits || fits;
        for (const auto& block : shape.getBlocks()) {
            block->setGray(!fits, 0, 0.2f);
        }
    }
    return anyFits;
}

// Clears and refills the board before dealing, so that the new pieces are tested against the new
// board.
void SandboxScene::startOver() {
    board_->reset();
    board_->loadBlocksByStr(randomBoardString());
    tray_->reset();
    dealGroup();
}

void SandboxScene::onKeyReleased(engine::KeyCode key) {
    // Acts on the release of the back key, which ends the director and with it the run.
    if (key == engine::KeyCode::Back) {
        engine::Director::instance().end();
    }
}

} // namespace velmora::desktop
