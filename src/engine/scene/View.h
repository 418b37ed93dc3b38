#pragma once

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <string>

namespace engine {

// How the design area is fitted onto the frame. Show-all keeps the whole design area visible at one
// scale, centred, with bars on the sides that do not fill.
enum class ResolutionPolicy { ShowAll };

// The window (or surface) the game is shown in: its frame size in pixels, the design size in design
// units, and the fit between them. Window points have their origin at the top left and y down; design
// points their origin at the bottom left of the design area and y up.
class View : public Ref {
public:
    static RefPtr<View> create(const std::string& title, Size frameSize = {720, 1280});

    const std::string& getTitle() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    void setFrameSize(Size frameSize);
    Size getFrameSize() const { return frameSize_; }

    void setDesignResolutionSize(Size designSize, ResolutionPolicy policy = ResolutionPolicy::ShowAll);
    // The frame size until a design size is set.
    Size getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }

    // Pixels per design unit, the same on both axes.
    float getScale() const { return scale_; }
    // The pixel rectangle the design area is drawn into, origin at the bottom left of the frame.
    Rect getViewport() const { return viewport_; }
    // The part of the design area that is on screen, and its lower-left corner in design units.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // The colour of the bars beside or above the design area (and of the frame before anything is
    // drawn on it).
    void setLetterboxColor(Color4B color) { letterboxColor_ = color; }
    Color4B getLetterboxColor() const { return letterboxColor_; }

    Vec2 windowToDesign(Vec2 windowPoint) const;
    Vec2 designToWindow(Vec2 designPoint) const;

    View(std::string title, Size frameSize);

private:
    void updateFit();

    std::string title_;
    Size frameSize_;
    Size designSize_;
    bool hasDesignSize_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scale_ = 1;
    Rect viewport_;
    Color4B letterboxColor_{0, 0, 0, 255};
};

} // namespace engine
