#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

#include <functional>

namespace engine {

// One-at-a-time touch listener. onTouchBegan returns whether the listener claims the touch; the moves,
// the end and a cancellation of a claimed touch go to its claimers only. A swallowing listener that
// claims stops the touch from reaching listeners behind it.
class TouchListener : public EventListener {
public:
    TouchListener() : EventListener(Kind::Touch) {}
    static RefPtr<TouchListener> create();

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

    // Sends every phase to the target's handlers (member pointers, so protected virtual handlers work).
    template <typename Target>
    void forwardTo(Target* target, bool (Target::*began)(const Touch&), void (Target::*moved)(const Touch&),
                   void (Target::*ended)(const Touch&), void (Target::*cancelled)(const Touch&)) {
        onTouchBegan = [target, began](const Touch& touch) { return (target->*began)(touch); };
        onTouchMoved = [target, moved](const Touch& touch) { (target->*moved)(touch); };
        onTouchEnded = [target, ended](const Touch& touch) { (target->*ended)(touch); };
        onTouchCancelled = [target, cancelled](const Touch& touch) { (target->*cancelled)(touch); };
    }

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

private:
    bool swallow_ = false;
};

} // namespace engine
