/*
 * Shows a string in a bitmap font. The setters store their value and call relayout, which places
 * the glyphs once and sets the node's content size; draw then only turns the stored placements
 * into quads. Without a font, relayout and draw do nothing. layout_ must be rebuilt whenever the
 * font, text, size, box or alignment changes.
 */
#include "engine/draw/Label.h"

#include "engine/draw/DrawQueue.h"

namespace engine {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Label> Label::createWithBMFont(const std::string& fntPath, const std::string& text,
                                      TextHAlignment alignment) {
    RefPtr<Label> label = makeRef<Label>();
    if (!label->initWithBMFont(fntPath, text, alignment)) {
        return nullptr;
    }
    return label;
}

bool Label::initWithBMFont(const std::string& fntPath, const std::string& text, TextHAlignment alignment) {
    // The font is loaded before alignment and text are stored, so a failed load leaves both
    // untouched. The relayout below is still needed, as the one made while setting the font used
    // the old text.
    if (!init() || !setBMFontFilePath(fntPath)) {
        return false;
    }
    hAlignment_ = alignment;
    text_ = text;
    relayout();
    return true;
}

bool Label::setBMFontFilePath(const std::string& fntPath) {
    RefPtr<BitmapFont> font = BitmapFontCache::getInstance().font(fntPath);
    // On failure the label keeps its previous font, path and layout.
    if (!font) {
        return false;
    }
    font_ = std::move(font);
    fontPath_ = fntPath;
    // draw looks up pages in font_ by the page numbers in layout_, so the two have to change
    // together.
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    relayout();
}

void Label::setBMFontSize(float size) {
    // Negative sizes become 0, which relayout takes as the font's own size.
    fontSize_ = std::max(size, 0.0f);
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(std::max(width, 0.0f), std::max(height, 0.0f));
    relayout();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    hAlignment_ = horizontal;
    vAlignment_ = vertical;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(hAlignment_, alignment);
}

void Label::relayout() {
    if (!font_) {
        return;
    }
    TextLayoutOptions options;
    const float ownSize = font_->getFontSize();
    // A font drawn at 32 and shown at 48 is scaled by 1.5. If either size is not positive the
    // scale is 1, which also avoids dividing by zero.
    options.scale = fontSize_ > 0 && ownSize > 0 ? fontSize_ / ownSize : 1;
    options.box = dimensions_;
    options.hAlignment = hAlignment_;
    options.vAlignment = vAlignment_;
    layout_ = layoutText(*font_, decodeUtf8(text_), options);
    setContentSize(layout_.contentSize);
}

void Label::draw(DrawQueue& queue, const AffineTransform& worldTransform) {
    if (!font_) {
        return;
    }
    const Color3B rgb = getDisplayedColor();
    const Color4B color{rgb.r, rgb.g, rgb.b, getDisplayedOpacity()};
    // An invisible label is skipped, except while a mask is being written, where its quads count
    // for their shape.
    if (color.a == 0 && !queue.isWritingStencil()) {
        return;
    }
    for (const PlacedGlyph& placed : layout_.glyphs) {
        Texture2D* page = font_->page(placed.glyph->page);
        // A glyph whose page is not available is left out, while the rest of the text still draws.
        if (!page) {
            continue;
        }
        const Rect& r = placed.glyph->rect;
        const float w = float(page->pixelsWide());
        const float h = float(page->pixelsHigh());
        // Glyph rectangles are in page pixels and quads need normalised coordinates: x = 64 on a
        // page 256 wide gives u = 0.25.
        const Rect uv(r.minX() / w, r.minY() / h, r.size.width / w, r.size.height / h);
        // Neighbouring glyphs from the same page merge in the queue, so text on one page can take
        // a single command.
        queue.addQuad(makeQuad(placed.target, uv, color, worldTransform), page, blend_);
    }
}

} // namespace engine
