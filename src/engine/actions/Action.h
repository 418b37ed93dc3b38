#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Tag.h"

namespace engine {

class Node;

// Something that changes a node over frames. The action manager calls startWithTarget when the action
// is run, step(dt) once per frame while the node runs, and stop() when it is done or removed.
// An action runs on one node at a time; the target is not retained (the node owns its actions).
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Overrides must call the base version last.
    virtual void stop() { target_ = nullptr; }
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

// An action with a known duration, which can be driven by normalised time: update(t) with t from 0
// (start) to 1 (end). Easing may hand t slightly outside [0, 1]; the final call is always t = 1.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    virtual void update(float t) = 0;

protected:
    void setDuration(float duration) { duration_ = duration; }

private:
    float duration_ = 0;
};

} // namespace engine
