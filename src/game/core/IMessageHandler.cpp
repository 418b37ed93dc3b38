/*
 * Takes a dying handler off the bus; getInstance makes an empty bus if none is left.
 */
#include "core/IMessageHandler.h"

#include "core/MessageDispatcher.h"

namespace velmora {

IMessageHandler::~IMessageHandler() {
    MessageDispatcher::getInstance()->detach(this);
}

} // namespace velmora
