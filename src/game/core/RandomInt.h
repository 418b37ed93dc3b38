#pragma once

namespace velmora {

// A uniform integer in [min, max] from the C library's rand(), computed in single precision the way
// dealing has always done it: u = rand() / RAND_MAX (which can reach 1 once RAND_MAX rounds up as a
// float), min + u * (max - min + 1) truncated toward zero and clamped to the range. When max <= min
// the answer is min and rand() is not called.
int randomInt(int min, int max);

} // namespace velmora
