#pragma once

#include <string>

namespace engine {

// One registration of an animation file with the ArmatureDataStore, given back when the hold goes.
// Only a registration that succeeded is given back, since another owner may hold the same file.
class ArmatureFileHold {
public:
    explicit ArmatureFileHold(std::string path);
    ~ArmatureFileHold();
    ArmatureFileHold(const ArmatureFileHold&) = delete;
    ArmatureFileHold& operator=(const ArmatureFileHold&) = delete;

    bool isAdded() const { return added_; }

private:
    std::string path_;
    bool added_ = false;
};

} // namespace engine
