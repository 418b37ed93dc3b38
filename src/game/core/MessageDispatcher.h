#pragma once

#include "core/IMessageHandler.h"

#include <memory>
#include <vector>

namespace velmora {

// The message bus: a post is delivered at once, inside the sender's call, to every attached handler
// in attach order. Handlers are not owned; one attached twice is called twice.
//
// Changes to the list during a delivery are safe: a handler attached while a message is being
// delivered is called for that message too (it stands behind the current entry), and a handler
// detached or destroyed meanwhile is not called again. Detached entries are only blanked while a
// delivery runs and removed when the outermost delivery ends.
class MessageDispatcher {
public:
    static MessageDispatcher* getInstance();
    // A later getInstance creates a fresh, empty dispatcher. Called during a delivery, the rest of
    // that delivery reaches nobody and the old dispatcher goes away when the delivery ends.
    static void destroyInstance();

    virtual ~MessageDispatcher() = default;
    MessageDispatcher(const MessageDispatcher&) = delete;
    MessageDispatcher& operator=(const MessageDispatcher&) = delete;

    void attach(IMessageHandler* handler);
    // Removes every occurrence; detaching an unknown handler does nothing.
    void detach(IMessageHandler* handler);
    // A positive delay drops the message: nothing in the game posts later delivery.
    void dispatch(int type, void* payload = nullptr, double delay = 0);
    void dispatchDelayedMessages() {}

private:
    MessageDispatcher() = default;
    void deliver(const Telegram& telegram);
    void removeBlankedEntries();

    std::vector<IMessageHandler*> handlers_;
    int deliveryDepth_ = 0;
    bool hasBlankedEntries_ = false;
    std::unique_ptr<MessageDispatcher> destroyedDuringDelivery_;
};

} // namespace velmora
