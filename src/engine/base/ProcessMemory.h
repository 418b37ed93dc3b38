#pragma once

namespace engine {

// Large blocks (decoded pictures, the GL driver's copies of them) are mapped on their own and given
// back to the system as soon as they are freed, instead of staying in the allocator's free lists,
// where a picture decoded once at start-up would count against the process for the rest of its life.
// Each platform calls this once, before anything is loaded.
void returnLargeBlocksWhenFreed();

} // namespace engine
