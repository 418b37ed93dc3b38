#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/NineSliceSprite.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "guide/GuideType.h"
#include "guide/StepData.h"

#include <cstdint>
#include <vector>

namespace engine {
class IntervalAction;
class TouchListener;
} // namespace engine

namespace velmora {

class PlaceBoard;
class TouchBoard;

// The tutorial overlay of one mode: it reads the mode's script, dims the screen except for the
// step's place area (on the board) and touch area (on the tray), frames both, shows with a finger
// what to do, and swallows every touch that begins outside the allowed rectangle while it is shown.
// Its origin is meant to lie on the origin of the board's and the tray's parent, so that their
// positions are positions in the layer too.
class GuideLayer : public engine::Node {
public:
    static constexpr const char* kScriptFile = "Config/GuideConfig.json";
    static constexpr const char* kMaskFrame = "common_ui_mask.png";
    static constexpr const char* kAreaFrame = "game_guide_area.png";
    static constexpr const char* kFingerFrame = "game_guide_finger.png";
    static constexpr std::uint8_t kDimOpacity = 125;
    // The highlight frame stands this much larger than its area.
    static constexpr engine::Size kFrameMargin{20, 20};
    // The finger starts a demonstration this far up and right of its first point.
    static constexpr engine::Vec2 kFingerLead{50, 50};

    // Null when the script of the type cannot be loaded or has no steps.
    static engine::RefPtr<GuideLayer> create(GuideType type);
    using engine::Node::init;
    virtual bool init(GuideType type);
    // Reads the script of the layer's type; false when it cannot be loaded.
    bool loadGuide();

    // ---- the script ----
    GuideType getGuideType() const { return guideType_; }
    const std::vector<StepData>& getSteps() const { return steps_; }
    // Null when there is none.
    const StepData* getCurStep() const;
    // True when the step's number does not lead on to a later step of the script.
    bool isLastStep() const;
    // Makes the following step the current one; false, changing nothing, on the last step.
    bool nextStep();
    // Shows the current step: loads its board and tray strings when it gives them (each after a reset
    // of its board or tray), shows the layer and cuts out its areas, placed relative to the board's
    // and the tray's positions.
    void showStep(PlaceBoard& board, TouchBoard& tray);

    // ---- areas and finger ----
    // Positions in layer coordinates. Touches pass in the touch area when there is one, else in the
    // place area; a step with neither area blocks nothing and shows no finger.
    void updateArea(engine::Vec2 placePos, engine::Size placeSize, engine::Vec2 touchPos,
                    engine::Size touchSize);
    // The drag demonstration when both areas show, else the tap demonstration.
    void startFingerAni();
    // From the touch area to the place area, for ever.
    void moveFinger();
    // Taps the touch area, or the place area when there is no touch area, for ever.
    void clickFinger();
    void stopFingerAni();

    const engine::Rect& getPassRect() const { return passRect_; }
    engine::Vec2 getPlaceAreaPos() const { return placeAreaPos_; }
    engine::Vec2 getTouchAreaPos() const { return touchAreaPos_; }
    engine::NineSliceSprite* getPlaceStencil() const { return placeStencil_.get(); }
    engine::NineSliceSprite* getTouchStencil() const { return touchStencil_.get(); }
    engine::NineSliceSprite* getPlaceFrame() const { return placeFrame_.get(); }
    engine::NineSliceSprite* getTouchFrame() const { return touchFrame_.get(); }
    engine::Sprite* getFinger() const { return finger_.get(); }

protected:
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);

private:
    void createOverlay();
    void createFrames();
    void createFinger();
    void registerTouchListener();
    // Shows or hides an area's stencil and frame; returns the area as a rectangle, empty when hidden.
    engine::Rect showArea(engine::NineSliceSprite* stencil, engine::NineSliceSprite* frame,
                          engine::Vec2 centre, engine::Size size);
    bool isShown(const engine::RefPtr<engine::NineSliceSprite>& stencil) const;
    // Restarts the finger at `from` + lead, running `cycle` for ever.
    void runFinger(engine::Vec2 from, const engine::RefPtr<engine::IntervalAction>& cycle);

    GuideType guideType_ = GUIDE_TYPE_CLASSIC;
    std::vector<StepData> steps_;
    int curStep_ = -1;
    engine::RefPtr<engine::NineSliceSprite> placeStencil_;
    engine::RefPtr<engine::NineSliceSprite> touchStencil_;
    engine::RefPtr<engine::NineSliceSprite> placeFrame_;
    engine::RefPtr<engine::NineSliceSprite> touchFrame_;
    engine::Rect passRect_;
    engine::RefPtr<engine::Sprite> finger_;
    engine::Vec2 touchAreaPos_;
    engine::Vec2 placeAreaPos_;
    engine::RefPtr<engine::TouchListener> touchListener_;
};

} // namespace velmora
