/*
 * Fits a design area into a frame at one uniform scale and converts points between the two. Every
 * change of frame or design size ends in updateFit, which recomputes the scale and viewport. Both
 * conversions read those two values, so they undo each other up to rounding.
 */
#include "engine/scene/View.h"

#include <algorithm>

namespace engine {

RefPtr<View> View::create(const std::string& title, Size frameSize) {
    return makeRef<View>(title, frameSize);
}

View::View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(frameSize) {
    updateFit();
}

void View::setFrameSize(Size frameSize) {
    frameSize_ = frameSize;
    updateFit();
}

void View::setDesignResolutionSize(Size designSize, ResolutionPolicy policy) {
    if (designSize.width <= 0 || designSize.height <= 0) {
        return;
    }
    designSize_ = designSize;
    hasDesignSize_ = true;
    policy_ = policy;
    updateFit();
}

void View::updateFit() {
    if (!hasDesignSize_) {
        designSize_ = frameSize_;
    }
    if (designSize_.width <= 0 || designSize_.height <= 0 || frameSize_.width <= 0 ||
        frameSize_.height <= 0) {
        scale_ = 1;
        viewport_ = Rect(0, 0, frameSize_.width, frameSize_.height);
        return;
    }
    // The smaller ratio wins so that neither side overflows. A 360x720 design in a 720x1280 frame
    // gives min(2, 1.78): shown at 640x1280, with bars 40 wide left and right.
    scale_ = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    const Size shown = designSize_ * scale_;
    viewport_ = Rect((frameSize_.width - shown.width) / 2, (frameSize_.height - shown.height) / 2,
                     shown.width, shown.height);
}

// Show-all keeps the whole design area on screen.
Size View::getVisibleSize() const {
    return designSize_;
}

Vec2 View::getVisibleOrigin() const {
    return {0, 0};
}

Vec2 View::windowToDesign(Vec2 windowPoint) const {
    // The viewport is measured from the bottom, so y is flipped before its origin is subtracted.
    // Points on the bars give coordinates outside the design area.
    const float fromBottom = frameSize_.height - windowPoint.y;
    return {(windowPoint.x - viewport_.origin.x) / scale_, (fromBottom - viewport_.origin.y) / scale_};
}

Vec2 View::designToWindow(Vec2 designPoint) const {
    const float fromBottom = designPoint.y * scale_ + viewport_.origin.y;
    return {designPoint.x * scale_ + viewport_.origin.x, frameSize_.height - fromBottom};
}

} // namespace engine
