#pragma once

namespace engine {

// The keys the platform reports. Back is the phone's back key (Escape on the desktop).
enum class KeyCode { Unknown, Back, Menu, Enter, Space };

} // namespace engine
