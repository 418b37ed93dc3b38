/*
 * Turns a string and a TextStyle into a picture with Pango and Cairo. textPicture() measures the
 * ink, shrinks the font if a given width demands it, places the layout and hands it to drawText().
 * That paints outline, fill and gloss on a separate canvas, then lays glow and shadow beneath on
 * the target. Pango reports sizes in its own units, which toBox() converts to pixels.
 */
#include "TextPicture.h"

#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {
namespace {

TextBox toBox(const PangoRectangle& r) {
    return {r.x / double(PANGO_SCALE), r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
            r.height / double(PANGO_SCALE)};
}

void paintLetters(cairo_t* cr, PangoLayout* layout, double x, double y, double gradientTop,
                  double gradientBottom, const TextStyle& style) {
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout);
    // Kept so that the gloss can be clipped to the same letters after the outline and fill are
    // painted.
    cairo_path_t* path = cairo_copy_path(cr);

    if (style.outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // A stroke is centred on the path and the fill then covers its inner half, so an outline
        // of 4 needs a stroke of 8 to show 4 outside.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        setSource(cr, style.outline);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* fill = verticalGradient(gradientTop, gradientBottom);
    addStop(fill, 0, style.top);
    addStop(fill, 1, style.bottom);
    fillWith(cr, fill);

    if (style.gloss > 0) {
        // A Cairo clip can only be narrowed, so save and restore are what lift it again.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_clip(cr);
        const double mid = gradientTop + (gradientBottom - gradientTop) * 0.5;
        cairo_pattern_t* sheen = verticalGradient(gradientTop, mid);
        addStop(sheen, 0, withAlpha(kWhite, style.gloss));
        addStop(sheen, 0.85, withAlpha(kWhite, style.gloss * 0.4));
        addStop(sheen, 1, withAlpha(kWhite, 0));
        // Starts 50 above the gradient and runs very wide; the clip trims it to the letters.
        cairo_rectangle(cr, 0, gradientTop - 50, 100000, mid - gradientTop + 50);
        fillWith(cr, sheen);
        cairo_restore(cr);
    }
    cairo_path_destroy(path);
}

} // namespace

LayoutPtr makeTextLayout(cairo_t* cr, std::string_view text, double size) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoContext* context = pango_layout_get_context(layout.get());
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // The layout was created before the font options changed, so it must be told to drop what it
    // derived from the old ones.
    pango_layout_context_changed(layout.get());

    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans Bold");
    // An absolute size is in device units, so `size` means pixels whatever the font resolution.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    // The length is passed because a string_view need not end in a null.
    pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
    return layout;
}

TextMeasure measureText(std::string_view text, double size) {
    // Pango needs a Cairo context to lay text out; nothing is drawn on this one pixel.
    Canvas scratch(1, 1);
    LayoutPtr layout = makeTextLayout(scratch.cr(), text, size);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    return {toBox(ink), toBox(logical), pango_layout_get_baseline(layout.get()) / double(PANGO_SCALE)};
}

// Shadow and glow share the same space, so the larger counts. Outline 4, blur 5 and dy 4 without
// glow give 4 + 11.5 + 2, rounded up to 18.
double textMargin(const TextStyle& style) {
    const double shadow =
        style.shadow.blur * 1.5 + std::max(std::abs(style.shadow.dx), std::abs(style.shadow.dy));
    return std::ceil(style.outlineWidth + std::max(shadow, style.glowRadius * 1.5) + 2);
}

void drawText(const Canvas& target, PangoLayout* layout, double x, double y, double gradientTop,
              double gradientBottom, const TextStyle& style) {
    // Glow and shadow are derived from the finished letters, outline included, so these need a
    // transparent canvas of their own. It matches the target's size, hence the zero offsets.
    Canvas letters(target.width(), target.height());
    paintLetters(letters.cr(), layout, x, y, gradientTop, gradientBottom, style);
    if (style.glow.a > 0 && style.glowRadius > 0) {
        Canvas halo = silhouette(letters, style.glow, style.glowRadius);
        // Laid down twice to make the halo denser than one pass would.
        composite(target, halo, 0, 0);
        composite(target, halo, 0, 0);
    }
    if (style.shadow.color.a > 0)
        compositeWithShadow(target, letters, style.shadow);
    else
        composite(target, letters, 0, 0);
}

Canvas textPicture(std::string_view text, TextStyle style, int width, int height, TextAlign align) {
    const double margin = textMargin(style);
    TextMeasure m = measureText(text, style.size);
    if (width > 0 && m.ink.width + 2 * margin > width) {
        // Only the font shrinks; outline, shadow and margin keep their sizes. With width 200,
        // margin 18 and ink 328, the factor is 164 / 328 = 0.5. The width must exceed twice the
        // margin for the factor to be positive. Height never causes shrinking.
        style.size *= (width - 2 * margin) / m.ink.width;
        m = measureText(text, style.size);
    }
    const int w = width > 0 ? width : static_cast<int>(std::ceil(m.ink.width + 2 * margin));
    const int h = height > 0 ? height : static_cast<int>(std::ceil(m.ink.height + 2 * margin));
    Canvas canvas(w, h);
    LayoutPtr layout = makeTextLayout(canvas.cr(), text, style.size);
    // Centre the ink (not the line box) so that captions sit visually in the middle; the shadow
    // hangs below, so lift the letters by half its offset.
    const double x = align == TextAlign::Left ? margin - m.ink.x : (w - m.ink.width) / 2 - m.ink.x;
    const double y = (h - m.ink.height) / 2 - m.ink.y - style.shadow.dy / 2;
    // The gradient spans the ink, so with descenders its end lies below the baseline.
    drawText(canvas, layout.get(), x, y, y + m.ink.y, y + m.ink.y + m.ink.height, style);
    return canvas;
}

} // namespace assetgen
