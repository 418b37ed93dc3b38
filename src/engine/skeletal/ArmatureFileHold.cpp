/*
 * Ties one add in the store to the lifetime of an object, whose destructor removes the same path.
 */
#include "engine/skeletal/ArmatureFileHold.h"

#include "engine/skeletal/ArmatureDataStore.h"

namespace engine {

ArmatureFileHold::ArmatureFileHold(std::string path) : path_(std::move(path)) {
    // Uses the member, since the parameter has been moved from.
    added_ = ArmatureDataStore::getInstance().addArmatureFile(path_);
}

ArmatureFileHold::~ArmatureFileHold() {
    if (added_) {
        ArmatureDataStore::getInstance().removeArmatureFile(path_);
    }
}

} // namespace engine
