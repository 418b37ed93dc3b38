#pragma once

#include "engine/scene/Director.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora::desktop {

// Tasks for the game's main thread, run at the start of a frame (the director's frame-start hooks),
// in the order they were posted. The game may be called only from that thread and never from inside
// a host call that has not returned yet, so every answer of the host goes through here.
class MainThreadQueue {
public:
    // The constructing thread is the main thread.
    MainThreadQueue();
    ~MainThreadQueue();
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // From any thread. A task posted while the queue runs waits for the next frame.
    void post(std::function<void()> task);
    // Main thread: hooks the queue into the current director's frames; again after the director
    // was replaced.
    void attach();
    // Main thread: runs the tasks queued so far.
    void runPending();

    std::size_t pendingCount() const;
    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    const std::thread::id mainThread_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    // Expires when the director holding our hook is destroyed.
    std::weak_ptr<void> hookAlive_;
    engine::Director::HookId hookId_ = 0;
};

} // namespace velmora::desktop
