/*
 * Keeps parsed armature files in one process-wide list, each with a count of its holders. Adding a
 * path parses the file only if it is not listed yet, and the entry goes when its last holder
 * removes it. Lookups by armature name search the same list from its end.
 */
#include "engine/skeletal/ArmatureDataStore.h"

#include "engine/platform/FileAccess.h"

#include <algorithm>

namespace engine {

namespace {

std::unique_ptr<ArmatureDataStore>& instanceSlot() {
    static std::unique_ptr<ArmatureDataStore> instance;
    return instance;
}

} // namespace

// Creates the store on first use, and again with no entries if it is asked for after
// destroyInstance().
ArmatureDataStore& ArmatureDataStore::getInstance() {
    std::unique_ptr<ArmatureDataStore>& instance = instanceSlot();
    if (!instance) {
        instance.reset(new ArmatureDataStore());
    }
    return *instance;
}

void ArmatureDataStore::destroyInstance() {
    instanceSlot().reset();
}

bool ArmatureDataStore::addArmatureFile(const std::string& path) {
    const auto existing = std::find_if(entries_.begin(), entries_.end(),
                                       [&](const Entry& entry) { return entry.path == path; });
    if (existing != entries_.end()) {
        // A repeated add neither reads the file again nor moves its entry. After adding A, B and A
        // again, B still wins for a name that both contain.
        ++existing->holders;
        return true;
    }
    std::shared_ptr<const ArmatureData> data = parseArmatureJson(FileAccess::getInstance().readText(path));
    if (!data) {
        return false;
    }
    entries_.push_back({path, 1, std::move(data)});
    return true;
}

void ArmatureDataStore::removeArmatureFile(const std::string& path) {
    const auto existing = std::find_if(entries_.begin(), entries_.end(),
                                       [&](const Entry& entry) { return entry.path == path; });
    // With two holders the first remove leaves a count of 1 and the second erases the entry. A
    // path that is not listed is ignored.
    if (existing != entries_.end() && --existing->holders <= 0) {
        entries_.erase(existing);
    }
}

std::shared_ptr<const ArmatureData> ArmatureDataStore::getArmatureData(std::string_view name) const {
    // The reverse search lets a later file override an earlier one with the same armature name;
    // once the later one is removed, the earlier one is found again.
    const auto found = std::find_if(entries_.rbegin(), entries_.rend(),
                                    [&](const Entry& entry) { return entry.data->name == name; });
    return found != entries_.rend() ? found->data : nullptr;
}

bool ArmatureDataStore::isArmatureFileAdded(const std::string& path) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.path == path; });
}

} // namespace engine
