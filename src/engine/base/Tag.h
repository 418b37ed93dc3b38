#pragma once

namespace engine {

// Tags identify nodes and actions for lookups; this value means "no tag".
inline constexpr int kInvalidTag = -1;

} // namespace engine
