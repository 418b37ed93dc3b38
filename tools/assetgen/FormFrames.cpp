/*
 * Lists the pictures of the dialogs: panels, buttons, titles, rating stars and the feedback list.
 * Pictures made of several parts have helpers that paint a base canvas, paint icon and caption on
 * canvases of their own, and centre these on the base. Because a placed picture is merged into its
 * target at once, inner parts must be placed before their holder is. Simple pictures are painted
 * by a lambda in the table, and each recipe runs only when its paint function is called.
 */
#include "ButtonPainter.h"
#include "DecorPainter.h"
#include "FrameCatalog.h"
#include "GemPainter.h"
#include "IconPainter.h"
#include "ItemPainter.h"
#include "Palette.h"
#include "PanelPainter.h"
#include "Shapes.h"
#include "TextStyles.h"
#include "TrophyPainter.h"

namespace assetgen {
namespace {

Canvas closeButton() {
    Canvas button = paintRoundButton(80, 68, redButton());
    IconStyle style;
    style.top = kWhite;
    style.bottom = rgb(0xffe0e0);
    style.outline = rgb(0x5a0818);
    style.padding = 0.06;
    // Icon parts are drawn in unit coordinates, with 0 to 1 spanning the icon. The two diagonals
    // run between 0.18 and 0.82, which leaves room for the round ends of bars 0.24 thick.
    IconPart bar1 = iconPart([](cairo_t* cr) { roundBar(cr, 0.18, 0.18, 0.82, 0.82, 0.24); });
    IconPart bar2 = iconPart([](cairo_t* cr) { roundBar(cr, 0.18, 0.82, 0.82, 0.18, 0.24); });
    // The cross is centred 3 units above the canvas middle at 40, to match the raised face of the
    // button.
    placeCentered(button, paintIcon(34, 34, {bar1, bar2}, style), 40, 37);
    return button;
}

Canvas captionButton(int w, int h, double faceW, double faceH, const ButtonLook& look, const char* text,
                     double size) {
    // The corner size follows the face height: a face of 84 gives 35.3, so buttons of other
    // heights keep their proportions.
    Canvas button = paintButton(w, h, faceW, faceH, faceH * 0.42, look);
    // The caption box is 20 narrower than the face, 206 for a face of 226, so text keeps clear of
    // the rounded ends. Its outline takes the button's rim colour.
    Canvas caption = textPicture(text, captionStyle(size, look.rim), static_cast<int>(faceW - 20),
                                 static_cast<int>(faceH));
    placeCentered(button, caption, w / 2.0, h / 2.0 - 4);
    return button;
}

Canvas replayButton() {
    const int w = 300, h = 120;
    Canvas button = paintButton(w, h, 284, 100, 42, goldButton());
    IconStyle style;
    style.outline = goldButton().rim;
    Canvas icon = paintIcon(60, 60, replayIcon(), style);
    Canvas caption = textPicture("Replay", captionStyle(44, goldButton().rim), 176, 90);
    // The 60-wide icon centred at 64 spans 34 to 94, and the 176-wide caption box centred at 184
    // spans 96 to 272. Moving or widening one means moving the other, or they overlap.
    placeCentered(button, icon, 64, h / 2.0 - 5);
    placeCentered(button, caption, 184, h / 2.0 - 4);
    return button;
}

Canvas freeCaption() {
    // Only the icon and the word are drawn, on a clear canvas with no button beneath; the green
    // rim colour makes them match a green button.
    const int w = 200, h = 70;
    Canvas out(w, h);
    IconStyle style;
    style.outline = greenButton().rim;
    Canvas play = paintIcon(
        52, 52, {iconPart([](cairo_t* cr) { circle(cr, 0.5, 0.5, 0.5); }, rgb(0xfff0a0), rgb(0xff9a1a))},
        style);
    // The triangle has neither outline nor visible shadow, so it reads as a flat mark on the disc.
    Canvas triangle =
        paintIcon(26, 26, playIcon(), {.outlineWidth = 0, .padding = 0.05, .shadow = {kClear, 0, 0, 0}});
    // Centred 2 units right of the disc's middle at 26, since a play triangle looks shifted to the
    // left when its box is centred. It has to be placed before the disc is copied into the strip.
    placeCentered(play, triangle, 28, 26);
    Canvas caption = textPicture("Free", captionStyle(44, greenButton().rim), 136, 70);
    placeCentered(out, play, 36, h / 2.0);
    // The 136-wide caption box reaches from 64 to 200, right up to the canvas edge, so a longer
    // word needs a wider canvas.
    placeCentered(out, caption, 132, h / 2.0);
    return out;
}

Canvas tickBox(int size) {
    return paintCanvas(size, size, [size](cairo_t* cr) {
        // The margin of 4 holds the outer half of the 3-wide border, which reaches 1.5 beyond the
        // box. Size 44 leaves a box of 36.
        const double m = 4, s = size - 2 * m;
        roundedRect(cr, m, m, s, s, 9);
        cairo_pattern_t* fill = verticalGradient(m, m + s);
        addStop(fill, 0, rgb(0x07041c));
        addStop(fill, 1, rgb(0x2a1a6a));
        fillWith(cr, fill, true);
        cairo_set_line_width(cr, 3);
        setSource(cr, rgb(0xb8a6ff));
        cairo_stroke(cr);
    });
}

Canvas tickMark(int size) {
    // Little padding lets the mark fill nearly the whole canvas; it is painted at the same size as
    // the tick box so that the two line up.
    IconStyle style;
    style.padding = 0.02;
    style.outline = rgb(0x0b4a24);
    style.outlineWidth = 2.5;
    return paintIcon(size, size, checkIcon(), style);
}

} // namespace

std::vector<FrameRecipe> formFrames() {
    const Atlas c0 = Atlas::Common0, c1 = Atlas::Common1;
    // Helpers without parameters are stored directly as the paint function; the others are wrapped
    // in lambdas that fix their arguments.
    std::vector<FrameRecipe> frames{
        {"common_form_bg.png", c0, [] { return paintFormPanel(580, 760); }},
        {"common_form_bg_small.png", c0, [] { return paintFormPanel(580, 430); }},
        {"common_form_center_bg.png", c0, [] { return paintHalfPanel(250, 220, darkInset()); }},
        {"common_form_flower.png", c0, [] { return paintFlower(110); }},
        {"common_btn_close.png", c0, closeButton},
        {"common_btn_green.png", c0, [] { return paintButton(322, 164, 300, 124, 50, greenButton()); }},
        {"common_btn_green_short.png", c0, [] { return paintButton(224, 166, 200, 126, 48, greenButton()); }},
        {"common_btn_purple_short.png", c0,
         [] { return paintButton(224, 166, 200, 126, 48, purpleButton()); }},
        {"common_symbol_cancel.png", c0,
         [] { return paintIcon(100, 100, crossIcon(), {.outlineWidth = 5}); }},
        {"common_symbol_confirm.png", c0,
         [] { return paintIcon(100, 100, checkIcon(), {.outlineWidth = 5}); }},
        {"common_text_exit_title.png", c0,
         [] { return textPicture("Exit the game?", titleStyle(50), 440, 70); }},
        {"game_title_gameover.png", c0, [] { return textPicture("Game Over", titleStyle(66), 440, 90); }},
        {"game_text_best.png", c0, [] { return textPicture("Best", labelStyle(32), 130, 44); }},
        {"game_text_score.png", c0, [] { return textPicture("Score", labelStyle(32), 130, 44); }},
        {"game_icon_rank.png", c0, [] { return paintIcon(80, 80, rankIcon()); }},
        {"game_icon_rate.png", c0, [] { return paintIcon(80, 80, starIcon()); }},
        {"game_btn_replay.png", c0, replayButton},
        {"game_revive_continue.png", c0, [] { return textPicture("Continue?", titleStyle(66), 440, 90); }},
        {"game_revive_free.png", c0, freeCaption},
        {"common_btn_submit.png", c0,
         [] { return captionButton(240, 100, 226, 84, greenButton(), "Submit", 40); }},
        {"common_btn_cancel.png", c0,
         [] { return captionButton(240, 100, 226, 84, purpleButton(), "Cancel", 40); }},
        {"common_ui_mask.png", c0,
         [] {
             // A single flat colour looks the same at any stretch, so a tiny picture is enough.
             return paintCanvas(16, 16, [](cairo_t* cr) {
                 setSource(cr, kBlack);
                 cairo_paint(cr);
             });
         }},

        {"newbest_g.png", c1, [] { return paintGlowRays(400); }},
        {"newbest_jiangbei.png", c1, [] { return paintTrophy(500); }},
        {"common_rate_black1.png", c1, [] { return paintInsetPanel(120, 120, darkInset()); }},
        {"common_rate_black2.png", c1, [] { return paintInsetPanel(532, 56, darkInset()); }},
        {"common_text_rate_title.png", c1,
         [] { return textPicture("Enjoying the game?", titleStyle(48), 480, 70); }},
        {"common_rate_star_bg.png", c1, [] { return paintStarSlot(80); }},
        {"common_rate_star.png", c1, [] { return paintGoldStar(80); }},
        {"common_text_rate.png", c1,
         [] { return textPicture("Rate", captionStyle(54, greenButton().rim), 200, 76); }},
        {"common_text_close.png", c1,
         [] { return textPicture("Close", captionStyle(54, greenButton().rim), 200, 76); }},
        {"common_text_thx.png", c1, [] { return textPicture("Thank you!", titleStyle(76), 440, 110); }},
        {"common_text_fb_title.png", c1, [] { return textPicture("Tell us why", titleStyle(52), 440, 70); }},
        {"common_feedback_point.png", c1, [] { return tickBox(44); }},
        {"common_feedback_selected.png", c1, [] { return tickMark(44); }},
    };
    // A reason's position is its number in the frame name, so "Bugs or crashes" becomes
    // common_feedback_3.png. Reordering the list changes which text a name shows, and its length
    // must match the loop limit.
    const char* reasons[] = {"Too many ads", "Too hard", "Gets boring", "Bugs or crashes", "Something else"};
    // The lambda copies the pointer, not the array slot: the array ends with this function, while
    // the string literals live on. Left alignment in equal boxes makes the lines start at the same
    // x.
    for (int i = 0; i < 5; ++i)
        frames.push_back({"common_feedback_" + std::to_string(i) + ".png", c1, [text = reasons[i]] {
                              return textPicture(text, labelStyle(30), 380, 48, TextAlign::Left);
                          }});
    return frames;
}

} // namespace assetgen
