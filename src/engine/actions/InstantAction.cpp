/*
 * Runs execute() once per start, whether driven by step or by update; fired_ guards against
 * repeats until the next start.
 */
#include "engine/actions/InstantAction.h"

#include "engine/scene/Node.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

void InstantAction::step(float) {
    update(1.0f);
}

void InstantAction::update(float) {
    if (!fired_ && target_) {
        // Set before execute(), so an update made from inside it cannot fire again.
        fired_ = true;
        execute();
    }
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> callback) {
    return createInitialised<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

void CallFunc::execute() {
    if (callback_) {
        // The callback may drop the last other reference to this action, which would destroy
        // callback_ while it runs.
        RefPtr<CallFunc> keepAlive(this);
        callback_();
    }
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    return createInitialised<RemoveSelf>(cleanup);
}

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

void RemoveSelf::execute() {
    RefPtr<Node> target(target_);
    target->removeFromParent(cleanup_);
}

} // namespace engine
