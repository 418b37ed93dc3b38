/*
 * Builds a fixed sample scene out of atlas pictures, so that each run lays out the same nodes.
 * loadAtlases has to succeed first, since the small builders look their pictures up by frame name
 * in the cache it fills. Each builder returns a detached node, or null with the name of what it
 * lacked in missing, and buildDemoScene places the finished pieces under one root. Nodes are held
 * by RefPtr while they are assembled.
 */
#include "DemoScene.h"

#include "engine/draw/ClippingNode.h"
#include "engine/draw/Label.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/ProgressBar.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrameCache.h"

namespace velmora_render {

using namespace engine;

namespace {

constexpr Rect kBorderCentre{0.4f, 0.4f, 0.1f, 0.1f};

// missing is written only on failure, so a caller can pass the same string through several calls
// and find the last name that failed.
RefPtr<Sprite> sprite(const char* frame, std::string& missing) {
    RefPtr<Sprite> s = Sprite::createWithSpriteFrameName(frame);
    if (!s) {
        missing = frame;
    }
    return s;
}

RefPtr<NineSliceSprite> stretched(const char* frame, const Rect& centre, Size size, std::string& missing) {
    RefPtr<NineSliceSprite> s = NineSliceSprite::createWithSpriteFrameName(frame, centre);
    if (!s) {
        missing = frame;
        return nullptr;
    }
    s->setPreferredSize(size);
    return s;
}

RefPtr<Node> board(std::string& missing) {
    RefPtr<NineSliceSprite> background =
        stretched("game_center_bg.png", kBorderCentre, Size(720, 720), missing);
    if (!background) {
        return nullptr;
    }
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            // The number steps by 5 from column to column and by 3 from row to row, modulo 7, so
            // direct neighbours never share a picture; row 2, column 4 gives 1 + 26 % 7 = 6.
            const std::string name = "game_block_" + std::to_string(1 + (row * 3 + column * 5) % 7) + ".png";
            RefPtr<Sprite> block = Sprite::createWithSpriteFrameName(name);
            if (!block) {
                missing = name;
                return nullptr;
            }
            // Cells are 82 apart and 41 is half a cell: column 0 lands at 74 and column 7 at 648.
            block->setPosition(33.0f + column * 82 + 41, 33.0f + row * 82 + 41);
            background->addChild(block);
        }
    }
    return background;
}

RefPtr<Node> panel(std::string& missing) {
    RefPtr<NineSliceSprite> frame =
        stretched("common_rate_black1.png", kBorderCentre, Size(532, 260), missing);
    if (!frame) {
        return nullptr;
    }
    RefPtr<Label> label = Label::createWithBMFont(
        "Fonts/font_common.fnt", "Tap the number of stars you'd give us on a scale from 1-5.");
    if (!label) {
        missing = "Fonts/font_common.fnt";
        return nullptr;
    }
    label->setBMFontSize(26);
    label->setDimensions(500, 200);
    label->setAlignment(TextHAlignment::Center, TextVAlignment::Center);
    // Half of 532 x 260, the middle of the frame.
    label->setPosition(266, 130);
    frame->addChild(label);
    return frame;
}

RefPtr<Node> playButton(std::string& missing) {
    RefPtr<Sprite> button = sprite("common_btn_play.png", missing);
    RefPtr<NineSliceSprite> stencil = stretched("common_ui_mask.png", kBorderCentre, Size(378, 78), missing);
    RefPtr<NineSliceSprite> glow = stretched("home_btn_glow.png", kBorderCentre, Size(100, 136), missing);
    // All three are requested before the check, so missing names the last one that failed.
    if (!button || !stencil || !glow) {
        return nullptr;
    }
    RefPtr<ClippingNode> clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    stencil->setPosition(-2, 2);
    glow->setRotation(20);
    glow->setPosition(-60, 0); // part way through its sweep
    clip->addChild(glow);
    clip->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
    button->addChild(clip);
    return button;
}

RefPtr<Node> energyBar(std::string& missing) {
    RefPtr<Sprite> background = sprite("game_rotate_bg.png", missing);
    RefPtr<Sprite> fill = sprite("game_rotate_bar.png", missing);
    if (!background || !fill) {
        return nullptr;
    }
    RefPtr<ProgressBar> bar = ProgressBar::create(fill);
    // The midpoint at y 0 and a change rate on y alone make the fill grow upwards from its bottom
    // edge at full width.
    bar->setMidpoint({0.5f, 0});
    bar->setBarChangeRate({0, 1});
    bar->setPercentage(37);
    bar->setPosition(background->getContentSize().width / 2 - 1, background->getContentSize().height / 2 + 1);
    background->addChild(bar);
    return background;
}

} // namespace

bool loadAtlases(std::string& missing) {
    for (const char* name : {"common-0", "common-1", "game-0", "game-1", "game-2"}) {
        const std::string base = std::string("Textures/") + name;
        // Stops at the first failure; the atlases registered before it are not taken out again.
        if (!SpriteFrameCache::getInstance().addSpriteFramesWithFile(base + ".plist", base + ".png")) {
            missing = base + ".plist";
            return false;
        }
    }
    return true;
}

RefPtr<Node> buildDemoScene(std::string& missing) {
    RefPtr<Node> root = Node::create();
    root->setContentSize(Size(720, 1280));
    RefPtr<Sprite> background = sprite("game_bg.png", missing);
    RefPtr<Node> blocks = board(missing);
    RefPtr<Node> form = panel(missing);
    RefPtr<Node> button = playButton(missing);
    RefPtr<Node> ball = energyBar(missing);
    if (!background || !blocks || !form || !button || !ball) {
        return nullptr;
    }
    background->setPosition(360, 640);
    // One factor for both axes fits the height to 1280: a picture 1600 high is scaled by 0.8.
    background->setScale(1280 / background->getContentSize().height);
    root->addChild(background);
    // Centred anchors make the positions mid-points: the 720 high board spans 200 to 920 and the
    // 260 high panel 960 to 1220, so they do not overlap.
    blocks->setAnchorPoint({0.5f, 0.5f});
    blocks->setPosition(360, 560);
    root->addChild(blocks);
    form->setAnchorPoint({0.5f, 0.5f});
    form->setPosition(360, 1090);
    root->addChild(form);
    button->setPosition(470, 110);
    root->addChild(button);
    ball->setPosition(110, 110);
    root->addChild(ball);
    return root;
}

} // namespace velmora_render
