#pragma once

#include "engine/actions/Action.h"

#include <functional>

namespace engine {

// An action of no duration: it does its work once, on its first step (or when a sequence reaches it).
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return fired_; }

protected:
    InstantAction() = default;
    virtual void execute() = 0;

private:
    bool fired_ = false;
};

class CallFunc : public InstantAction {
public:
    static RefPtr<CallFunc> create(std::function<void()> callback);
    bool init(std::function<void()> callback);

protected:
    void execute() override;

private:
    std::function<void()> callback_;
};

// Removes the target from its parent (by default with cleanup, which also stops this action).
class RemoveSelf : public InstantAction {
public:
    static RefPtr<RemoveSelf> create(bool cleanup = true);
    bool init(bool cleanup);

protected:
    void execute() override;

private:
    bool cleanup_ = true;
};

} // namespace engine
