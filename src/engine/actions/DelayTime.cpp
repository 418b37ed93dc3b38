/*
 * Builds a wait whose init sets nothing but the duration.
 */
#include "engine/actions/DelayTime.h"

namespace engine {

RefPtr<DelayTime> DelayTime::create(float duration) {
    return createInitialised<DelayTime>(duration);
}

} // namespace engine
