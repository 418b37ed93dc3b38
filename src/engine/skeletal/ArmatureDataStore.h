#pragma once

#include "engine/skeletal/ArmatureData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Armature data by name, from `.ExportJson` files added and removed by asset path. Each add of a
// path is matched by one remove: while two owners (say the effect layers of an outgoing and an
// incoming scene) hold the same file, removing it for one leaves it for the other. Armatures keep
// the data they were created from, so removing a file never disturbs one that is playing.
class ArmatureDataStore {
public:
    static ArmatureDataStore& getInstance();
    static void destroyInstance();

    // False (and nothing registered) when the file is missing or is not a valid armature.
    bool addArmatureFile(const std::string& path);
    void removeArmatureFile(const std::string& path);

    // The armature of that name from the most recently added file that has it; null when none does.
    std::shared_ptr<const ArmatureData> getArmatureData(std::string_view name) const;
    bool isArmatureFileAdded(const std::string& path) const;

private:
    ArmatureDataStore() = default;

    struct Entry {
        std::string path;
        int holders = 0;
        std::shared_ptr<const ArmatureData> data;
    };
    std::vector<Entry> entries_; // in order of first addition
};

} // namespace engine
