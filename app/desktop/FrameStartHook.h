#pragma once

#include "engine/scene/Director.h"

#include <functional>
#include <memory>

namespace velmora::desktop {

// A frame-start hook of the director for as long as this lives. A director that goes first takes
// the hook with it, and this then removes nothing.
class FrameStartHook {
public:
    explicit FrameStartHook(std::function<void()> run);
    ~FrameStartHook();
    FrameStartHook(const FrameStartHook&) = delete;
    FrameStartHook& operator=(const FrameStartHook&) = delete;

private:
    std::weak_ptr<void> alive_;
    engine::Director::HookId id_ = 0;
};

} // namespace velmora::desktop
