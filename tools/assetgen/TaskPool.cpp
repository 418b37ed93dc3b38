/*
 * Shares a task list among threads through one atomic index, with the calling thread working too.
 */
#include "TaskPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assetgen {

void runTasks(const std::vector<std::function<void()>>& tasks, unsigned threads) {
    if (threads == 0)
        threads = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than tasks, but at least one, so an empty list still works.
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(1, tasks.size())));
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto worker = [&] {
        // Each increment hands out an index once, so no task runs twice.
        for (std::size_t i = next++; i < tasks.size(); i = next++) {
            try {
                tasks[i]();
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the caller is the first worker.
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(worker);
    worker();
    // Joining first makes reading `failure` without the lock sound.
    for (std::thread& t : pool)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace assetgen
