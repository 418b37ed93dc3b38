#pragma once

#include "core/Telegram.h"

namespace velmora {

// Something that receives the bus's messages. Destroying a handler detaches it, so the dispatcher
// never keeps a dangling entry.
class IMessageHandler {
public:
    virtual ~IMessageHandler();
    // The result is ignored by the dispatcher; implementations return true.
    virtual bool handleMessage(const Telegram& telegram) = 0;

protected:
    IMessageHandler() = default;
    IMessageHandler(const IMessageHandler&) = default;
    IMessageHandler& operator=(const IMessageHandler&) = default;
};

} // namespace velmora
