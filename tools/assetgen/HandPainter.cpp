/*
 * Draws a gloved pointing hand from a list of overlapping simple shapes. The list is walked twice,
 * first stroking each outline and then filling each shape, so the fills hide the lines inside the
 * hand and only the outer contour remains. The finished art is then composited with a shadow onto
 * a second canvas.
 */
#include "HandPainter.h"

#include "Effects.h"
#include "IconPainter.h"
#include "Palette.h"
#include "Shapes.h"

#include <functional>
#include <numbers>
#include <vector>

namespace assetgen {

// The hand has fixed pixel measurements and w and h only set the canvas, so they must be large
// enough: the cuff's far corners land near (97, 76) and (49, 102).
Canvas paintPointingHand(int w, int h) {
    // The hand is built pointing straight up with the fingertip at the origin, then turned so that
    // the finger points to the top-left corner.
    using Part = std::function<void(cairo_t*)>;
    const std::vector<Part> glove{
        [](cairo_t* cr) { roundBar(cr, 0, 9, 0, 52, 19); },        // index finger
        [](cairo_t* cr) { roundedRect(cr, -11, 38, 52, 50, 17); }, // palm
        [](cairo_t* cr) { circle(cr, 15, 44, 10.5); },             // folded fingers
        [](cairo_t* cr) { circle(cr, 29, 48, 10); },
        [](cairo_t* cr) { circle(cr, 40, 57, 9); },
        [](cairo_t* cr) { roundBar(cr, -8, 70, -20, 50, 15); }, // thumb
    };
    const Part cuff = [](cairo_t* cr) { roundedRect(cr, -12, 84, 54, 18, 6); };
    auto place = [&](cairo_t* cr) {
        // Moves the origin to (12, 6) to leave room for the finger's width and outline, then tilts
        // the hand 28 degrees to the left.
        cairo_translate(cr, 12, 6);
        cairo_rotate(cr, -28 * std::numbers::pi / 180);
    };

    Canvas art = paintCanvas(w, h, [&](cairo_t* cr) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        place(cr);
        for (const Part& p : glove) {
            p(cr);
            cairo_set_line_width(cr, 6);
            setSource(cr, rgb(0x2a1450));
            cairo_stroke(cr);
        }
        // The stroke below relies on the dark colour still set from the loop above.
        cuff(cr);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        for (const Part& p : glove) {
            p(cr);
            // The gradient spans the whole hand, not one part, so neighbouring parts match in
            // shade and their seams vanish.
            cairo_pattern_t* fill = cairo_pattern_create_linear(-20, 0, 45, 0);
            addStop(fill, 0, kWhite);
            addStop(fill, 0.6, rgb(0xf2eeff));
            addStop(fill, 1, rgb(0xc8c0e8));
            fillWith(cr, fill);
        }
        // Creases between the folded fingers.
        cairo_set_line_width(cr, 2);
        setSource(cr, withAlpha(rgb(0x6a5a9a), 0.8));
        for (auto [x, y] : {std::pair{22.0, 40.0}, {35.0, 47.0}}) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x - 2, y + 12);
            cairo_stroke(cr);
        }
        // Filled after the glove so that it covers the palm, which reaches 4 units under it.
        cuff(cr);
        cairo_pattern_t* sleeve = verticalGradient(84, 102);
        addStop(sleeve, 0, rgb(0x8ab0ff));
        addStop(sleeve, 1, rgb(0x3a5cf0));
        fillWith(cr, sleeve);
        roundBar(cr, -3, 6, -3, 24, 5);
        setSource(cr, withAlpha(kWhite, 0.9));
        cairo_fill(cr);
    });
    Canvas out(w, h);
    compositeWithShadow(out, art, {{0.02, 0, 0.1, 0.5}, 4, 2, 3});
    return out;
}

} // namespace assetgen
