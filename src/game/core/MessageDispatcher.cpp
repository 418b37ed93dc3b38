#include "core/MessageDispatcher.h"

#include <algorithm>

namespace velmora {

namespace {

std::unique_ptr<MessageDispatcher>& instanceSlot() {
    static std::unique_ptr<MessageDispatcher> instance;
    return instance;
}

} // namespace

MessageDispatcher* MessageDispatcher::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new MessageDispatcher());
    }
    return slot.get();
}

void MessageDispatcher::destroyInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        return;
    }
    MessageDispatcher* old = slot.get();
    if (old->deliveryDepth_ == 0) {
        slot.reset();
        return;
    }
    // Still walking: blank the list so the walk ends quietly, and free it when the walk is done.
    std::fill(old->handlers_.begin(), old->handlers_.end(), nullptr);
    old->hasBlankedEntries_ = true;
    old->destroyedDuringDelivery_ = std::move(slot);
}

void MessageDispatcher::attach(IMessageHandler* handler) {
    handlers_.push_back(handler);
}

void MessageDispatcher::detach(IMessageHandler* handler) {
    if (deliveryDepth_ == 0) {
        std::erase(handlers_, handler);
        return;
    }
    for (auto& entry : handlers_) {
        if (entry == handler) {
            entry = nullptr;
            hasBlankedEntries_ = true;
        }
    }
}

void MessageDispatcher::dispatch(int type, void* payload, double delay) {
    if (delay > 0) {
        return;
    }
    deliver(Telegram{type, payload});
}

void MessageDispatcher::deliver(const Telegram& telegram) {
    ++deliveryDepth_;
    // Indexing (not iterators) keeps the walk valid while handlers attach, and re-reads the size so
    // that they are reached.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        if (IMessageHandler* handler = handlers_[i]) {
            handler->handleMessage(telegram);
        }
    }
    if (--deliveryDepth_ > 0) {
        return;
    }
    removeBlankedEntries();
    // When the dispatcher was destroyed during the walk, this deletes it: no member access after it.
    std::unique_ptr<MessageDispatcher> selfIfDestroyed = std::move(destroyedDuringDelivery_);
}

void MessageDispatcher::removeBlankedEntries() {
    if (hasBlankedEntries_) {
        std::erase(handlers_, nullptr);
        hasBlankedEntries_ = false;
    }
}

} // namespace velmora
