#include "forms/RateFlow.h"

#include "core/MessageDispatcher.h"
#include "core/MessageType.h"

namespace velmora {

void endRateFlow(bool fromGameOver) {
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM);
    if (fromGameOver) {
        MessageDispatcher::getInstance()->dispatch(MSG_RATE_FLOW_CLOSED);
    }
}

void passRateFlowOn(int nextFormMessage, bool fromGameOver) {
    // The posting form is gone once MSG_CLOSE_FORM is handled; the payload lives here until the post
    // returns.
    bool flag = fromGameOver;
    MessageDispatcher::getInstance()->dispatch(MSG_CLOSE_FORM);
    MessageDispatcher::getInstance()->dispatch(nextFormMessage, &flag);
}

} // namespace velmora
