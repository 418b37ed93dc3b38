/*
 * Tallies released stars, exploded bombs and rotated shapes from the messages that arrive between
 * attach and detach; attached_ makes repeated calls of either harmless, so a caller may attach at
 * every look.
 */
#include "BusCounter.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/Telegram.h"

namespace velmora::bot {

bool BusCounter::handleMessage(const Telegram& telegram) {
    stars += telegram.type == MSG_STAR_RELEASED ? 1 : 0;
    bombs += telegram.type == MSG_BOMB_EXPLODED ? 1 : 0;
    turns += telegram.type == MSG_SHAPE_ROTATED ? 1 : 0;
    return true;
}

void BusCounter::attach() {
    if (!attached_) {
        MessageDispatcher::getInstance()->attach(this);
        attached_ = true;
    }
}

void BusCounter::detach() {
    if (attached_) {
        MessageDispatcher::getInstance()->detach(this);
        attached_ = false;
    }
}

} // namespace velmora::bot
