#pragma once

#include <functional>
#include <vector>

namespace assetgen {

// Runs every task on a few worker threads, in list order as workers come free, and waits for
// all of them. Rethrows the first failure after every task has ended.
void runTasks(const std::vector<std::function<void()>>& tasks, unsigned threads = 0);

} // namespace assetgen
