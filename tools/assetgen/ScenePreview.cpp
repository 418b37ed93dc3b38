/*
 * Composes mock screens on a 720 x 1280 canvas from pictures fetched by name and rendered text.
 * Each preview function makes a Stage, draws back to front and ends by moving the canvas out with
 * take(). The game over and revive forms go through drawFormBase(), which draws the game board and
 * darkens it first; the loading and home screens share drawMenuBackground(). A picture that the
 * lookup lacks is left out without an error.
 */
#include "ScenePreview.h"

#include "Fonts.h"
#include "Palette.h"
#include "TextPicture.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr int kW = 720, kH = 1280;

// Draws in design coordinates: origin at the screen centre, y up, like the game's layers.
class Stage {
public:
    explicit Stage(const FrameLookup& frames) : frames_(frames), canvas_(kW, kH) {
        setSource(canvas_.cr(), kBlack);
        cairo_paint(canvas_.cr());
    }

    // A sprite centred (or anchored) at design point (x, y).
    void sprite(const std::string& name, double x, double y, double scale = 1, double ax = 0.5,
                double ay = 0.5, bool flip = false, double opacity = 1, double rotation = 0) {
        const Canvas* c = frames_(name);
        if (!c)
            return;
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        // cairo applies the last transform first, so rotation and scale pivot on the anchor set at
        // the end. y is subtracted because cairo's y runs down: design (0, 640) is pixel (360, 0).
        // For the same reason a positive rotation turns clockwise.
        cairo_translate(cr, kW / 2.0 + x, kH / 2.0 - y);
        cairo_rotate(cr, rotation * 3.14159265 / 180);
        cairo_scale(cr, scale, scale);
        // ay counts up from the bottom edge: 1 puts the picture's top edge on the point, 0 its
        // bottom edge.
        cairo_translate(cr, -ax * c->width(), -(1 - ay) * c->height());
        // Flipping mirrors the picture inside its box; the anchor stays where it is.
        if (flip) {
            cairo_translate(cr, c->width(), 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_set_source_surface(cr, c->surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, opacity);
        cairo_restore(cr);
    }

    void picture(const Canvas& c, double x, double y) {
        cairo_t* cr = canvas_.cr();
        cairo_set_source_surface(cr, c.surface(), kW / 2.0 + x - c.width() / 2.0,
                                 kH / 2.0 - y - c.height() / 2.0);
        cairo_paint(cr);
    }

    // A nine-slice stretched to w x h, centred at (x, y); the centre rectangle is (cx, cy, cw, ch).
    void nineSlice(const std::string& name, double x, double y, double w, double h, double cx = 0.4,
                   double cy = 0.4, double cw = 0.1, double ch = 0.1) {
        const Canvas* c = frames_(name);
        if (!c)
            return;
        const double sw = c->width(), sh = c->height();
        // cx, cy, cw and ch are fractions of the source size, counted from its top left. With the
        // defaults a source 100 wide is cut at 0, 40, 50 and 100.
        const double xs[] = {0, cx * sw, (cx + cw) * sw, sw};
        const double ys[] = {0, cy * sh, (cy + ch) * sh, sh};
        // The outer strips keep their source size and the middle takes the rest: that source at w
        // = 720 has edges at 0, 40, 670 and 720, so 10 pixels stretch to 630.
        const double xd[] = {0, xs[1], w - (sw - xs[2]), w};
        const double yd[] = {0, ys[1], h - (sh - ys[2]), h};
        cairo_t* cr = canvas_.cr();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double dw = xd[i + 1] - xd[i], dh = yd[j + 1] - yd[j];
                const double swi = xs[i + 1] - xs[i], shj = ys[j + 1] - ys[j];
                // A zero source size would divide by zero below, and a target no larger than its
                // two borders leaves no middle to draw.
                if (dw <= 0 || dh <= 0 || swi <= 0 || shj <= 0)
                    continue;
                cairo_save(cr);
                cairo_translate(cr, kW / 2.0 + x - w / 2 + xd[i], kH / 2.0 - y - h / 2 + yd[j]);
                // Clipping comes before scaling, so the rectangle is in target pixels; it keeps
                // neighbouring slices out of this one.
                cairo_rectangle(cr, 0, 0, dw, dh);
                cairo_clip(cr);
                cairo_scale(cr, dw / swi, dh / shj);
                cairo_set_source_surface(cr, c->surface(), -xs[i], -ys[j]);
                cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
                cairo_paint(cr);
                cairo_restore(cr);
            }
    }

    // Text in the look of one of the bitmap fonts, centred at (x, y).
    void label(const std::string& text, const TextStyle& style, double x, double y, double scale = 1) {
        Canvas t = textPicture(text, style);
        cairo_t* cr = canvas_.cr();
        cairo_save(cr);
        cairo_translate(cr, kW / 2.0 + x, kH / 2.0 - y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, t.surface(), -t.width() / 2.0, -t.height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    }

    // Darkens everything drawn so far, so it has to come before whatever should stay bright.
    void dim(double alpha) {
        setSource(canvas_.cr(), withAlpha(kBlack, alpha));
        cairo_paint(canvas_.cr());
    }

    // Moves the canvas out, so nothing may be drawn on this Stage afterwards.
    Canvas take() { return std::move(canvas_); }

private:
    // Held by reference: the caller's lookup must outlive the Stage.
    const FrameLookup& frames_;
    Canvas canvas_;
};

// An unknown name gives a default TextStyle, not an error.
TextStyle fontStyle(const char* name) {
    for (const BitmapFontRecipe& f : fontRecipes())
        if (f.name == name)
            return f.style;
    return {};
}

// An arcade board with some pieces placed, a full tray and the energy ball.
void drawGame(Stage& s) {
    s.sprite("game_bg.png", 0, 0);
    s.sprite("game_dcr_top.png", 0, kH / 2.0, 1, 0.5, 1);
    // One picture serves both top corners: mirrored with its left edge on the screen's left, then
    // plain with its right edge on the right.
    s.sprite("game_dcr_top_side.png", -kW / 2.0, kH / 2.0, 1, 0, 1, true);
    s.sprite("game_dcr_top_side.png", kW / 2.0, kH / 2.0, 1, 1, 1);
    s.sprite("game_dcr_bottom_left.png", -kW / 2.0, -kH / 2.0, 1, 0, 0);
    s.sprite("game_dcr_bottom_right.png", kW / 2.0, -kH / 2.0, 1, 1, 0);
    const double barY = 0.39 * kH;
    s.sprite("game_score_bestbg.png", -164, barY - 18);
    s.label("1250", fontStyle("font_best_score"), -154, barY);
    s.sprite("game_score_curbg.png", 100, barY - 18);
    s.label("380", fontStyle("font_cur_score"), 100, barY);
    s.sprite("game_btn_control.png", 284, barY);

    const double boardY = 0.04 * kH;
    s.nineSlice("game_center_bg.png", 0, boardY + 2, 720, 720);
    // One character per cell, top row first: a digit picks the block picture of that number, a dot
    // leaves the cell empty.
    const char* rows[8] = {"........", ".....33.", "1...6633", "11..6..4",
                           "2..77554", "22.7.554", "2225.555", "44457777"};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            // Cell centres are 82 apart around the board centre: column 0 is at x = -287, column 7
            // at 287, and row 0 at boardY + 287.
            const double x = (c - 4 + 0.5) * 82, y = boardY + (4 - r - 0.5) * 82;
            s.sprite("game_block_bg.png", x, y);
            if (rows[r][c] != '.')
                s.sprite("game_block_" + std::string(1, rows[r][c]) + ".png", x, y);
        }
    // The same formula with fixed cells: the hint is in an empty cell (column 1, row 1), while the
    // star (6, 2) and the bomb (2, 6) lie on blocks.
    s.sprite("game_block_hint.png", (1 - 4 + 0.5) * 82, boardY + (4 - 1 - 0.5) * 82);
    s.sprite("game_star.png", (6 - 4 + 0.5) * 82, boardY + (4 - 2 - 0.5) * 82);
    s.sprite("game_bomb.png", (2 - 4 + 0.5) * 82, boardY + (4 - 6 - 0.5) * 82);

    const double trayY = boardY - 467;
    // Each cell is a column and a row, rows counted downwards. The 0.5 and 1 subtracted below
    // centre a shape two columns wide and three rows tall; other shapes sit off centre.
    const int pieces[3][4][2] = {
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}};
    const char* colours[3] = {"6", "2", "7"};
    // Slots are centred at x = -108, 72 and 252. At scale 0.35 cells are 28.7 apart, so the first
    // cell of the first piece is at x = -122.35, 28.7 above trayY.
    for (int p = 0; p < 3; ++p)
        for (const auto& cell : pieces[p])
            s.sprite(std::string("game_block_") + colours[p] + ".png",
                     72 + (p - 1) * 180 + (cell[0] - 0.5) * 82 * 0.35, trayY - (cell[1] - 1) * 82 * 0.35,
                     0.35);
    // The arcade's energy ball, charged a little over one charge.
    const double ballX = -280, ballY = trayY;
    s.sprite("game_rotate_bg.png", ballX, ballY);
    s.sprite("game_rotate_bar.png", ballX - 1, ballY + 1);
    s.sprite("rotate_effect_0.png", ballX - 1, ballY + 1);
    s.sprite("game_rotate_icon.png", ballX, ballY);
    s.sprite("game_rotate_numbg.png", ballX, ballY - 64);
    s.label("1", fontStyle("font_rotate_cnt"), ballX, ballY - 64);
    // 72 + 180 is the centre of the third tray slot.
    s.sprite("game_rotate_circle.png", 72 + 180, trayY);
    s.sprite("game_guide_finger.png", ballX + 40, ballY - 10, 0.7, 0, 1);
    s.sprite("game_text_great.png", 60, boardY + 120);
    s.label("+36", fontStyle("clear_add_score2"), 60, boardY + 66);
}

void drawFormBase(Stage& s, const char* title) {
    drawGame(s);
    s.dim(125 / 255.0);
    s.sprite("common_form_bg.png", 0, 0);
    s.sprite(title, 0, 240);
    // Two copies of one half meet at x = 0: the first has its right edge there, the second is
    // mirrored with its left edge there.
    s.sprite("common_form_center_bg.png", 0, 80, 1, 1, 0.5);
    s.sprite("common_form_center_bg.png", 0, 80, 1, 0, 0.5, true);
    s.sprite("common_btn_close.png", 256, 342);
}

} // namespace

Canvas previewGameScreen(const FrameLookup& frames) {
    Stage s(frames);
    drawGame(s);
    return s.take();
}

void drawMenuBackground(Stage& s, const FrameLookup& frames) {
    const Canvas* half = frames("game_main_bg.png");
    // Fits the picture to the full screen height: one 640 tall gets scale 2. The fallback only
    // avoids reading a null picture, as sprite() then draws nothing.
    const double scale = half ? 1280.0 / half->height() : 1;
    s.sprite("game_main_bg.png", 0, 0, scale, 1, 0.5);
    s.sprite("game_main_bg.png", 0, 0, scale, 0, 0.5, true);
    s.sprite("game_logo.png", 0, 0.26 * kH);
}

Canvas previewLoadingScreen(const FrameLookup& frames) {
    Stage s(frames);
    drawMenuBackground(s, frames);
    // 0.46 is a share of the screen height from the bottom; taking off 0.5 makes it centre based,
    // so y = -51.2.
    const double y = (0.46 - 0.5) * kH;
    s.nineSlice("game_loading_bg.png", 0, y, 564, 75);
    // The bar three fifths full: only its left part shows.
    if (const Canvas* bar = frames("game_loading_bar.png")) {
        Canvas part = crop(*bar, 0, 0, bar->width() * 3 / 5, bar->height());
        // Keeps the left edge where the full bar's would be: a bar 500 wide gives a part 300 wide,
        // centred at -250 + 150 = -100.
        s.picture(part, -bar->width() / 2.0 + part.width() / 2.0, y);
    }
    s.sprite("game_loading_glowbar.png", 0, y - 29);
    s.sprite("game_text_loading.png", -30, y - 80);
    for (double x : {74, 96, 118})
        s.sprite("game_loading_point.png", x, y - 86);
    return s.take();
}

Canvas previewHomeScreen(const FrameLookup& frames) {
    Stage s(frames);
    drawMenuBackground(s, frames);
    const char* captions[3] = {"home_text_classic.png", "home_text_arcade.png", "home_text_boom.png"};
    for (int i = 0; i < 3; ++i) {
        // The buttons go down the screen at y = 64, -76.8 and -217.6.
        const double y = (0.55 - 0.11 * i - 0.5) * kH;
        s.sprite("common_btn_play.png", 0, y);
        s.sprite(captions[i], 0, y + 1 - i);
        if (i == 0)
            s.sprite("home_btn_glow.png", -40, y - 2, 1.6, 0.5, 0.5, false, 0.8, 20);
    }
    const char* icons[4] = {"common_icon_sound_on.png", "common_icon_shake_off.png", "common_icon_rate.png",
                            "common_icon_rank.png"};
    for (int i = 0; i < 4; ++i) {
        const double x = -180 + 120 * i, y = (0.2 - 0.5) * kH;
        s.sprite("common_btn_purple1.png", x, y);
        s.sprite(icons[i], x, y);
    }
    return s.take();
}

Canvas previewGameOverForm(const FrameLookup& frames) {
    Stage s(frames);
    drawFormBase(s, "game_title_gameover.png");
    s.sprite("newbest_g.png", 0, 80, 0.65, 0.5, 0.5, false, 1, 20);
    s.sprite("newbest_jiangbei.png", 0, 78, 0.35);
    s.sprite("game_text_best.png", -150, 95);
    s.label("1250", fontStyle("font_best_score"), -150, 55);
    s.sprite("game_text_score.png", 150, 95);
    s.label("980", fontStyle("font_cur_score"), 150, 55);
    s.sprite("common_btn_purple_short.png", -130, -126);
    s.sprite("game_icon_rank.png", -130, -126);
    s.sprite("common_btn_purple_short.png", 116, -126);
    s.sprite("game_icon_rate.png", 116, -126);
    s.sprite("game_btn_replay.png", -10, -258);
    return s.take();
}

Canvas previewReviveForm(const FrameLookup& frames) {
    Stage s(frames);
    drawFormBase(s, "game_revive_continue.png");
    // Blocks 1 to 5 stand 90 apart from x = -180 to 180; the middle one is raised by 40 and turned
    // 45 degrees.
    for (int i = 0; i < 5; ++i)
        s.sprite("game_block_" + std::to_string(i + 1) + ".png", -180 + i * 90, 52 + (i == 2 ? 40 : 0), 0.8,
                 0.5, 0.5, false, 1, i == 2 ? 45 : 0);
    TextStyle sentence = fontStyle("font_common");
    // Dividing by the style's own size brings the text to size 27 whatever the recipe uses: size
    // 54 gives scale 0.5.
    s.label("Continue with 3 single jewels", sentence, 0, -80, 27.0 / sentence.size);
    s.label("watch ads 3 times at most", sentence, 0, -120, 27.0 / sentence.size);
    s.sprite("common_btn_green.png", 0, -238);
    s.sprite("game_revive_free.png", 0, -238);
    s.sprite("common_form_flower.png", -170, -227);
    s.sprite("common_form_flower.png", 170, -227, 1, 0.5, 0.5, true);
    return s.take();
}

// Draws and dims the board itself instead of calling drawFormBase(), as this form has its own
// panels in place of the centre strips.
Canvas previewRateForm(const FrameLookup& frames) {
    Stage s(frames);
    drawGame(s);
    s.dim(125 / 255.0);
    s.sprite("common_form_bg.png", 0, 0);
    s.nineSlice("common_rate_black1.png", 0, 130, 532, 474);
    s.sprite("common_rate_black2.png", 0, -110);
    s.sprite("common_text_rate_title.png", 0, 230);
    // All five places get the empty star, and the first three a filled one on top.
    for (int i = 0; i < 5; ++i) {
        s.sprite("common_rate_star_bg.png", -180 + 90 * i, 100);
        if (i < 3)
            s.sprite("common_rate_star.png", -180 + 90 * i, 100);
    }
    TextStyle sentence = fontStyle("font_common");
    s.label("Tap the number of stars you'd give us", sentence, 0, 10, 26.0 / sentence.size);
    s.label("on a scale from 1-5.", sentence, 0, -24, 26.0 / sentence.size);
    s.sprite("common_btn_green.png", 0, -240);
    s.sprite("common_text_rate.png", 0, -240);
    s.sprite("common_form_flower.png", -170, -227);
    s.sprite("common_form_flower.png", 170, -227, 1, 0.5, 0.5, true);
    s.sprite("common_btn_close.png", 256, 342);
    return s.take();
}

} // namespace assetgen
