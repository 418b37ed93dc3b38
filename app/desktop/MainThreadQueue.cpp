/*
 * Collects tasks under a mutex and runs them from a director's frame-start hook. A post from
 * another thread only queues, so the main thread must have attached the queue for it to run.
 */
#include "MainThreadQueue.h"

#include <utility>

namespace velmora::desktop {

MainThreadQueue::MainThreadQueue() : mainThread_(std::this_thread::get_id()) {}

MainThreadQueue::~MainThreadQueue() {
    if (hookAlive_.expired()) {
        return;
    }
    if (engine::Director* director = engine::Director::getInstanceIfExists()) {
        director->removeFrameStartHook(hookId_);
    }
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) {
        return;
    }
    if (isMainThread()) {
        attach();
    }
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainThreadQueue::attach() {
    if (!hookAlive_.expired()) {
        return;
    }
    // Only the hook's lambda keeps this token alive after the return, so hookAlive_ expires with
    // the hook.
    auto token = std::make_shared<int>(0);
    hookAlive_ = token;
    hookId_ = engine::Director::getInstance().addFrameStartHook([this, token] { runPending(); });
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex_);
        // Emptying the queue first lets a task post again without deadlock.
        tasks.swap(tasks_);
    }
    for (const auto& task : tasks) {
        task();
    }
}

std::size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

} // namespace velmora::desktop
