/*
 * Lists the board's pictures as recipes, each pairing a file name and an atlas with a function
 * that paints the picture. Building the list paints nothing, since the painting calls sit inside
 * lambdas that run only when invoked. All the entries go to the same atlas.
 */
#include "FrameCatalog.h"
#include "GemPainter.h"
#include "ItemPainter.h"
#include "PanelPainter.h"

namespace assetgen {

std::vector<FrameRecipe> boardFrames() {
    std::vector<FrameRecipe> frames;
    // Gives game_block_1.png to game_block_7.png. The lambda must capture type by value, because
    // it is called after the loop variable is gone.
    for (int type = 1; type <= 7; ++type)
        frames.push_back({"game_block_" + std::to_string(type) + ".png", Atlas::Game0,
                          [type] { return paintGem(gemColor(type)); }});
    frames.push_back({"game_block_gray.png", Atlas::Game0, [] { return paintGem(grayGem()); }});
    frames.push_back({"game_block_bg.png", Atlas::Game0, [] { return paintEmptyCell(); }});
    // Held blocks are drawn at 0.9 of their 76-unit gem.
    frames.push_back({"game_block_lift.png", Atlas::Game0, [] { return paintLiftShadow(112, 76 * 0.9); }});
    frames.push_back({"game_block_hint.png", Atlas::Game0, [] { return paintHintOutline(); }});
    frames.push_back(
        {"game_center_bg.png", Atlas::Game0, [] { return paintInsetPanel(120, 120, boardInset()); }});
    frames.push_back({"game_star.png", Atlas::Game0, [] { return paintGoldStar(50); }});
    frames.push_back({"game_bomb.png", Atlas::Game0, [] { return paintBomb(56, 52, 4); }});
    frames.push_back({"game_power_bg.png", Atlas::Game0, [] { return paintPowerMarker(80); }});
    frames.push_back({"game_power_mask.png", Atlas::Game0, [] { return paintPowerHighlight(78); }});
    frames.push_back({"game_power_video.png", Atlas::Game0, [] { return paintVideoBubble(110, 80); }});
    frames.push_back({"game_rotate_circle.png", Atlas::Game0, [] { return paintRotateRing(170); }});
    return frames;
}

} // namespace assetgen
