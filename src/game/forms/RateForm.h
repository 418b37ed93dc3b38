#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "forms/RateStar.h"
#include "shell/BaseForm.h"

#include <vector>

namespace velmora {

// The rating prompt: five stars and a rate button. A tap selects the stars up to the one tapped; a
// drag that began on a star follows the finger, so dragging left of the first star selects none and
// right of the last selects all. Five stars lead to the store's rating page, fewer to the feedback
// form; closing the form counts as a dismissal in the rating policy.
class RateForm : public BaseForm {
public:
    static constexpr int kStarCount = 5;
    static constexpr engine::Vec2 kRateButtonPosition{0, -240};
    static constexpr engine::Vec2 kCloseButtonPosition{256, 342};
    // Where star `index` stands, left to right.
    static constexpr engine::Vec2 starPosition(int index) { return {-180.0f + 90.0f * index, 100}; }

    static engine::RefPtr<RateForm> create(bool fromGameOver);

    using BaseForm::init;
    virtual bool init(bool fromGameOver);

    void onBtnRate(engine::Node* sender);
    void onBtnClose(engine::Node* sender);
    void onClose() override;
    void initListener();

    bool isFromGameOver() const { return fromGameOver_; }
    const std::vector<RateStar*>& getStars() const { return stars_; }
    int getSelectedCount() const;

protected:
    virtual bool onTouchBegan(const engine::Touch& touch);
    virtual void onTouchMoved(const engine::Touch& touch);
    virtual void onTouchEnded(const engine::Touch& touch);
    virtual void onTouchCancelled(const engine::Touch& touch);

private:
    void addStars();
    void addPrompt();
    // Selects the stars up to index `last` and deselects the others (-1: none).
    void selectUpTo(int last);

    bool fromGameOver_ = false;
    bool isDragging_ = false;
    std::vector<RateStar*> stars_; // children, in index order
};

} // namespace velmora
