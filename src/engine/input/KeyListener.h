#pragma once

#include "engine/base/RefPtr.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

#include <functional>

namespace engine {

// Key presses and releases (the back key above all). Every enabled listener is told, in priority order.
class KeyListener : public EventListener {
public:
    KeyListener() : EventListener(Kind::Key) {}
    static RefPtr<KeyListener> create();

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

} // namespace engine
