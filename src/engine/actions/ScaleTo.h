/*
 * Declares an interval action that keeps a start and an end value for each axis; IntervalAction's
 * step supplies the t that its update receives.
 */
#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

class ScaleTo : public IntervalAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1;
    float startY_ = 1;
    float endX_ = 1;
    float endY_ = 1;
};

} // namespace engine
