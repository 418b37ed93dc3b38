/*
 * Writes one prefixed line to stderr; the explicit length means the view needs no terminating
 * zero.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

void logWarning(std::string_view message) {
    std::fprintf(stderr, "velmora: %.*s\n", static_cast<int>(message.size()), message.data());
}

} // namespace engine
