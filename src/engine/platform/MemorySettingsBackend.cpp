/*
 * Serves settings from a map and logs written keys and flushes without storing anything durably.
 */
#include "engine/platform/MemorySettingsBackend.h"

namespace engine {

const SettingValue* MemorySettingsBackend::find(std::string_view key) const {
    const auto found = values_.find(key);
    return found == values_.end() ? nullptr : &found->second;
}

void MemorySettingsBackend::write(std::string_view key, SettingValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    // Logged even when the value is unchanged, so writing one key twice gives two entries.
    writtenKeys_.emplace_back(key);
}

bool MemorySettingsBackend::flush() {
    ++flushCount_;
    return true;
}

void MemorySettingsBackend::resetCounts() {
    writtenKeys_.clear();
    flushCount_ = 0;
}

} // namespace engine
