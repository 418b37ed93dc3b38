#pragma once

#include "core/Shape.h"
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class TouchListener;
}

namespace velmora {

class MaskLayer;

// The tray below the board: three slots, each holding one Shape for the whole game. It picks pieces
// up, drags them above the finger (MSG_SHAPE_DRAGGING) and lets them go (MSG_SHAPE_DROPPED); in
// rotation mode a tap turns a piece instead. It carries out the scene's answers: rebuild the pieces
// and slide in, forget a placed piece, fly a refused one back, refill with one-block pieces on revive,
// and offer the video bomb. Its node space has slot 1 at the origin.
class TouchBoard : public engine::Node {
public:
    static constexpr int kSlotCount = 3;
    static constexpr int kShapeZOrder = 1;
    static constexpr int kRotateNodeZOrder = 2;
    static constexpr int kDraggedShapeZOrder = 3;
    static constexpr int kVideoBtnZOrder = 4;
    // A touch in rotation mode that stays closer than this to its start, in both x and y, is a tap.
    static constexpr float kRotateTapDistance = 15;
    static constexpr const char* kVideoBtnName = "VideoBtn";
    static constexpr const char* kDropBackSound = "Audio/dropBack.ogg";

    static engine::RefPtr<TouchBoard> create(engine::Size slotSize, float trayScale);
    using engine::Node::init;
    virtual bool init(engine::Size slotSize, float trayScale);
    // Leaving for good (its scene is gone), the tray gives its pieces' blocks back to the pool.
    void cleanup() override;

    // How far above the finger a piece of that many rows is held, so its lowest row stays clear of it.
    static float getLift(int rowCount);

    engine::Vec2 getPosByIndex(int index) const;
    engine::Vec2 getOriginalPos() const { return restPos_; }
    void setOriginalPos(engine::Vec2 position) { restPos_ = position; }

    // ---- rotation mode ----
    void createRotateNode();
    // Showing it shows the circles of the slots that hold a piece; hiding it ends a pending tap.
    void setRotateVisible(bool visible);
    bool isRotateVisible() const;

    // ---- the scene's decisions ----
    // Rebuilds slot i from ids[i] (at most three; later slots stay as they are) in random colours and
    // slides the tray in from one screen to the right, ignoring touches meanwhile.
    void createNextGroup(const std::vector<int>& ids);
    // The selected piece went onto the board: the slot forgets it.
    void onPlaceSuc();
    // The selected piece was refused: it flies back to its slot.
    void onPlaceFailed();
    bool isAllEmpty() const;
    // Empties every slot and puts the tray, its pieces and its touch handling back at rest.
    void reset();
    // Refills the three slots with one-block pieces that drop in one after the other over a dimmed
    // screen; touches are ignored until the last one has landed.
    void revive();

    // ---- video bomb offer ----
    void showVideoBtn(int index);
    void hideVideoBtn();
    void onBtnVideo(engine::Node* sender);

    // ---- tray string ----
    std::string getSaveStr() const;
    // Builds the pieces described in their slots, without emptying them first.
    void loadShapesByStr(const std::string& text);

    Shape* getShape(int index) const;
    int getSelectedIndex() const { return selectedIndex_; }
    bool isRotateTap() const { return rotateTap_; }
    float getTrayScale() const { return trayScale_; }
    engine::Size getSlotSize() const { return slotSize_; }
    const engine::Rect& getTouchRect(int index) const { return touchRects_.at(index); }
    engine::TouchListener* getTouchListener() const { return touchListener_.get(); }
    MaskLayer* getDimmer() const { return dimmer_.get(); }
    engine::Node* getRotateNode() const { return rotateNode_.get(); }

protected:
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);
    void onTouchFinish();

private:
    void createShapes();
    void createDimmer();
    void registerTouchListener();
    Shape* selectedShape() const;
    void pickUp(Shape& shape, engine::Vec2 point);
    void leaveRotateTap(Shape& shape, const engine::Touch& touch);
    void followFinger(Shape& shape, engine::Vec2 point);
    void setCircleVisible(int index, bool visible);
    void putAtRest(Shape& shape, int index);
    void dropIn(Shape& shape, int index, bool last);
    void onReviveLanded();
    std::string slotSaveStr(const Shape& shape) const;
    void loadSlot(Shape& shape, const std::string& item);

    engine::Vec2 restPos_;
    engine::Size slotSize_;
    float trayScale_ = 1;
    bool rotateTap_ = false;
    int selectedIndex_ = -1;
    std::array<engine::RefPtr<Shape>, kSlotCount> shapes_;
    std::array<engine::Rect, kSlotCount> touchRects_;
    engine::RefPtr<MaskLayer> dimmer_;
    engine::RefPtr<engine::Node> rotateNode_;
    std::array<engine::RefPtr<engine::Sprite>, kSlotCount> circles_;
    engine::RefPtr<engine::TouchListener> touchListener_;
};

} // namespace velmora
