/*
 * Registers a function with the director, with a shared token inside the stored hook that shows
 * whether that hook still exists.
 */
#include "FrameStartHook.h"

namespace velmora::desktop {

FrameStartHook::FrameStartHook(std::function<void()> run) {
    auto token = std::make_shared<int>(0);
    alive_ = token;
    id_ = engine::Director::getInstance().addFrameStartHook([run = std::move(run), token] { run(); });
}

FrameStartHook::~FrameStartHook() {
    // Another director could have given the same id to another hook.
    if (!alive_.expired()) {
        if (engine::Director* director = engine::Director::getInstanceIfExists()) {
            director->removeFrameStartHook(id_);
        }
    }
}

} // namespace velmora::desktop
