#include "engine/base/ProcessMemory.h"

#include <cstddef> // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void returnLargeBlocksWhenFreed() {
#if defined(__GLIBC__)
    // Setting the threshold at all also stops glibc from raising it after each large free, which
    // is what lets the second and later pictures land in the heap and stay there once freed.
    constexpr int kLargeBlock = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

} // namespace engine
