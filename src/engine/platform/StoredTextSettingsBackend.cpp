/*
 * Loads one text into a map when constructed; after that, reads and writes touch only the map
 * until flush encodes all of it. dirty_ records that the map differs from the stored text, and
 * writesBlocked_ puts an end to saving. When the text is damaged, copyAside has to succeed before
 * flush may replace it.
 */
#include "engine/platform/StoredTextSettingsBackend.h"

#include "engine/base/Log.h"
#include "engine/platform/SettingsFileFormat.h"

namespace engine {

namespace {

// Enough tries to find a free name; a store with this many damaged copies is not going to get better.
constexpr int kMaxAsideCopies = 100;

} // namespace

StoredTextSettingsBackend::StoredTextSettingsBackend(std::unique_ptr<TextStore> store, std::string name)
    : store_(std::move(store)), name_(std::move(name)) {
    load();
}

void StoredTextSettingsBackend::load() {
    const std::optional<std::string> text = store_->read(name_);
    if (!text) {
        return;
    }
    DecodedSettings decoded = decodeSettings(*text);
    values_ = std::move(decoded.values);
    if (decoded.intact) {
        return;
    }
    if (!copyAside(*text)) {
        writesBlocked_ = true;
        logWarning("settings " + name_ + " are damaged and cannot be copied aside; not writing them");
        return;
    }
    logWarning("settings " + name_ + " were damaged; copied aside to " + copiedAside_);
    // load filled values_ directly, so nothing has marked it as changed; without this, flush would
    // return early and leave the damaged text in place.
    dirty_ = true;
    flush();
}

bool StoredTextSettingsBackend::copyAside(const std::string& text) {
    for (int copy = 1; copy <= kMaxAsideCopies; ++copy) {
        std::string candidate = name_ + ".unreadable";
        if (copy > 1) {
            candidate += "." + std::to_string(copy);
        }
        // The read only tests whether the name is taken.
        if (store_->read(candidate)) {
            continue;
        }
        if (!store_->write(candidate, text)) {
            return false;
        }
        copiedAside_ = std::move(candidate);
        return true;
    }
    return false;
}

const SettingValue* StoredTextSettingsBackend::find(std::string_view key) const {
    return findSetting(values_, key);
}

void StoredTextSettingsBackend::write(std::string_view key, SettingValue value) {
    if (assignSetting(values_, key, std::move(value))) {
        dirty_ = true;
    }
}

bool StoredTextSettingsBackend::flush() {
    // Tested before dirty_, so a blocked store reports false even with nothing to save.
    if (writesBlocked_) {
        return false;
    }
    if (!dirty_) {
        return true;
    }
    if (!store_->write(name_, encodeSettings(values_))) {
        return false;
    }
    // Cleared only after success, so the next flush tries a refused write again.
    dirty_ = false;
    return true;
}

} // namespace engine
