/*
 * Hand-written lists of the art, sound, particle, animation and font names the game depends on,
 * together with the sizes and stretch rectangles some frames must have. Each function builds its
 * list afresh and returns it by value, so there is no shared state and no order of calls. Numbered
 * families are expanded by one helper, which keeps their names the same wherever a family appears
 * in more than one list. The tests walk these lists and compare them with the real resources, so
 * an entry added here becomes a requirement.
 */
#include "AssetCatalog.h"

#include <cstdio>

namespace velmora::testing {

// The pattern is used as a printf format, so it must hold exactly one int conversion and no other.
// Both ends are included: 1 to 7 gives seven names. A `last` below `first` gives an empty list,
// and a name longer than 127 characters would be cut.
std::vector<std::string> numbered(const std::string& pattern, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, pattern.c_str(), i);
        names.emplace_back(buffer);
    }
    return names;
}

std::vector<std::string> requiredFrames() {
    std::vector<std::string> frames{
        "game_block_gray.png", "game_block_bg.png", "game_block_hint.png", "game_center_bg.png",
        "game_star.png", "game_bomb.png", "game_power_bg.png", "game_power_mask.png", "game_power_video.png",
        "game_rotate_circle.png",
        // game screen
        "game_bg.png", "game_dcr_top.png", "game_dcr_top_side.png", "game_dcr_bottom_left.png",
        "game_dcr_bottom_right.png", "game_score_bestbg.png", "game_score_curbg.png", "game_btn_control.png",
        "game_func_btn.png", "common_icon_home.png", "common_icon_replay.png", "game_text_good.png",
        "game_text_great.png", "game_text_amazing.png",
        // energy ball
        "game_rotate_bg.png", "game_rotate_bar.png", "game_rotate_icon.png", "game_rotate_numbg.png",
        "game_guide_finger.png", "game_guide_area.png",
        // forms
        "common_form_bg.png", "common_form_bg_small.png", "common_form_center_bg.png",
        "common_form_flower.png", "common_btn_close.png", "common_btn_green.png",
        "common_btn_green_short.png", "common_btn_purple_short.png", "common_symbol_cancel.png",
        "common_symbol_confirm.png", "common_text_exit_title.png", "game_title_gameover.png",
        "game_text_best.png", "game_text_score.png", "game_icon_rank.png", "game_icon_rate.png",
        "game_btn_replay.png", "game_revive_continue.png", "game_revive_free.png", "newbest_g.png",
        "newbest_jiangbei.png", "common_rate_black1.png", "common_rate_black2.png",
        "common_text_rate_title.png", "common_rate_star_bg.png", "common_rate_star.png",
        "common_text_rate.png", "common_text_close.png", "common_text_thx.png", "common_text_fb_title.png",
        "common_feedback_point.png", "common_feedback_selected.png", "common_btn_submit.png",
        "common_btn_cancel.png", "common_ui_mask.png",
        // home
        "common_btn_play.png", "home_text_classic.png", "home_text_arcade.png", "home_text_boom.png",
        "home_btn_glow.png", "common_btn_purple1.png", "common_icon_sound_on.png",
        "common_icon_sound_off.png", "common_icon_shake_on.png", "common_icon_shake_off.png",
        "common_icon_rate.png", "common_icon_rank.png",
        // particles
        "particle_fog.png", "particle_center_glow.png", "particle_bomb.png", "particle_collect_star1.png",
        "particle_collect_star2.png"};
    // These four families add 7 + 9 + 5 + 7 = 28 names. The rotate effect and feedback frames
    // count from 0, the blocks and falling particles from 1.
    for (const auto& list :
         {numbered("game_block_%d.png", 1, 7), numbered("rotate_effect_%d.png", 0, 8),
          numbered("common_feedback_%d.png", 0, 4), numbered("particle_down_%d.png", 1, 7)})
        frames.insert(frames.end(), list.begin(), list.end());
    return frames;
}

// The last name is the file WaitingForm loads for its spinner, by path instead of as an atlas
// frame.
std::vector<std::string> loadingFiles() {
    return {"game_main_bg.png",         "game_logo.png",
            "game_loading_bg.png",      "game_loading_bar.png",
            "game_loading_glowbar.png", "game_text_loading.png",
            "game_loading_point.png",   "game_loading_circle.png"};
}

// Bare names without a folder or extension; whoever looks up the files has to add both.
std::vector<std::string> soundNames() {
    return {"clickBtn", "startGame", "dropBack", "dropDown",   "clearLine",     "good",  "great",
            "amazing",  "newRecord", "revive",   "gameOver",   "increaseScore", "star1", "star2",
            "star3",    "star4",     "star5",    "starEnough", "startRotate",   "bomb"};
}

std::vector<std::string> particleFiles() {
    std::vector<std::string> files{"particle_fog.plist", "particle_down.plist", "boom.plist",
                                   "particle_collect_star1.plist", "particle_collect_star2.plist"};
    // Seven glow effects, although requiredFrames lists a single particle_center_glow.png.
    for (const std::string& glow : numbered("particle_center_glow_%d.plist", 1, 7))
        files.push_back(glow);
    return files;
}

// Names without the extension: the animation tests append ".ExportJson" and look in the Animations
// folder. A name added here is picked up by the well-formedness test, but what its movements must
// do is stated separately in that test file.
std::vector<std::string> animationNames() {
    return {"newbest_game", "boom", "newbest_jiesuan", "ani_jiesuan_block"};
}

std::vector<std::string> atlasNames() {
    return {"common-0", "common-1", "game-0", "game-1", "game-2"};
}

// The score and counter fonts need digits only, the three clear_add_score fonts a plus sign as
// well, and font_common the whole printable range.
std::vector<FontSet> fontSets() {
    std::string printableAscii;
    // Codes 32 to 126, from space to tilde, make 95 characters. The bound leaves out 127, a
    // control character, and still fits a signed char, so the loop can end.
    for (char c = 32; c < 127; ++c)
        printableAscii += c;
    return {
        {"font_best_score", "0123456789"},   {"font_cur_score", "0123456789"},
        {"font_rotate_cnt", "0123456789"},   {"clear_add_score1", "+0123456789"},
        {"clear_add_score2", "+0123456789"}, {"clear_add_score3", "+0123456789"},
        {"font_common", printableAscii},
    };
}

// Each entry gives the width, then the height. The names here also stand in requiredFrames, so a
// renamed frame has to be changed in both lists.
std::vector<ExactSize> exactSizes() {
    std::vector<ExactSize> sizes{
        {"game_block_gray.png", 80, 80},           {"game_block_bg.png", 80, 80},
        {"game_block_hint.png", 80, 80},           {"game_power_bg.png", 80, 80},
        {"common_btn_green.png", 322, 164},        {"common_btn_green_short.png", 224, 166},
        {"common_btn_purple_short.png", 224, 166}, {"common_btn_play.png", 450, 148},
        {"common_btn_purple1.png", 98, 112},       {"game_func_btn.png", 218, 132},
        {"game_rotate_numbg.png", 100, 36},        {"game_bg.png", 720, 1280},
    };
    // The seven coloured blocks must match the 80 by 80 of the gray, background and hint blocks
    // above.
    for (const std::string& block : numbered("game_block_%d.png", 1, 7))
        sizes.push_back({block, 80, 80});
    return sizes;
}

// The numbers are x, y, w and h in the order of the struct. Most rectangles run from 0.4 to 0.5 on
// both axes; the one for game_guide_area runs from 0.4 to 0.6.
std::vector<NineSlice> nineSlices() {
    return {{"game_center_bg.png", 0.4, 0.4, 0.1, 0.1},
            {"common_rate_black1.png", 0.4, 0.4, 0.1, 0.1},
            {"common_ui_mask.png", 0.4, 0.4, 0.1, 0.1},
            {"home_btn_glow.png", 0.4, 0.4, 0.1, 0.1},
            {"game_guide_area.png", 0.4, 0.4, 0.2, 0.2}};
}

} // namespace velmora::testing
