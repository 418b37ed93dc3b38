#include "core/RandomInt.h"

#include <algorithm>
#include <cstdlib>

namespace velmora {

int randomInt(int min, int max) {
    if (max <= min) {
        return min;
    }
    const float u = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    const float span = static_cast<float>(static_cast<long long>(max) - min + 1);
    const float value = static_cast<float>(min) + u * span;
    // Truncated in a wider type: near the ends of the int range the float may lie just outside it.
    const long long truncated = static_cast<long long>(value);
    return static_cast<int>(std::clamp<long long>(truncated, min, max));
}

} // namespace velmora
