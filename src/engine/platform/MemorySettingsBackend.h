#pragma once

#include "engine/platform/SettingsBackend.h"
#include "engine/platform/SettingsMap.h"

#include <string>
#include <vector>

namespace engine {

// Keeps the settings in memory only and remembers what was written and flushed, so tests can see
// exactly which keys a piece of code writes, in which order, and how often it flushes.
class MemorySettingsBackend : public SettingsBackend {
public:
    const SettingValue* find(std::string_view key) const override;
    void write(std::string_view key, SettingValue value) override;
    bool flush() override;

    const SettingsMap& values() const { return values_; }
    // Keys in the order they were written since the last `resetCounts`.
    const std::vector<std::string>& writtenKeys() const { return writtenKeys_; }
    int writeCount() const { return static_cast<int>(writtenKeys_.size()); }
    int flushCount() const { return flushCount_; }
    void resetCounts();

private:
    SettingsMap values_;
    std::vector<std::string> writtenKeys_;
    int flushCount_ = 0;
};

} // namespace engine
