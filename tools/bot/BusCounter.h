#pragma once

#include "core/IMessageHandler.h"

namespace velmora::bot {

// Counts the bus messages a report wants that no scene keeps: stars released, bombs exploded and pieces
// turned.
class BusCounter : public IMessageHandler {
public:
    bool handleMessage(const Telegram& telegram) override;

    void attach();
    void detach();
    bool isAttached() const { return attached_; }

    int stars = 0;
    int bombs = 0;
    int turns = 0;

private:
    bool attached_ = false;
};

} // namespace velmora::bot
