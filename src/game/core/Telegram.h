#pragma once

#include <cstdint>

namespace velmora {

// One posted message. The payload belongs to the sender and is valid only while the post is being
// delivered; a receiver that needs the data later copies it.
struct Telegram {
    std::int32_t type = 0;
    void* payload = nullptr;
};

} // namespace velmora
