#pragma once

#include "engine/draw/BitmapFont.h"
#include "engine/draw/DrawQueue.h"
#include "engine/draw/TextLayout.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

// Text drawn with a bitmap font. The font size scales the glyphs relative to the size the font was
// drawn at. With a text box (dimensions) the text wraps at spaces inside its width and is aligned in
// the box, which is then the content size; without one the content size is the text's extent.
// Anchor (0.5, 0.5); colour and opacity apply to every glyph.
class Label : public Node {
public:
    Label();

    // Null when the font cannot be loaded.
    static RefPtr<Label> createWithBMFont(const std::string& fntPath, const std::string& text,
                                          TextHAlignment alignment = TextHAlignment::Left);
    bool initWithBMFont(const std::string& fntPath, const std::string& text, TextHAlignment alignment);

    // Changes the font, keeping text, size and box; false (and the old font kept) when it cannot be
    // loaded.
    bool setBMFontFilePath(const std::string& fntPath);
    const std::string& getBMFontFilePath() const { return fontPath_; }
    BitmapFont* getFont() const { return font_.get(); }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    // 0 means the font's own size.
    void setBMFontSize(float size);
    float getBMFontSize() const { return fontSize_ > 0 ? fontSize_ : (font_ ? font_->getFontSize() : 0); }

    // A width of 0 means no wrapping, a height of 0 a box as high as the text.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Glyph places in the label's local space; kept up to date by every setter, like the content size.
    const TextLayout& getLayout() const { return layout_; }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawQueue& queue, const AffineTransform& worldTransform) override;

private:
    void relayout();

    RefPtr<BitmapFont> font_;
    std::string fontPath_;
    std::string text_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    BlendFunc blend_ = BlendFunc::normal();
    TextLayout layout_;
};

} // namespace engine
