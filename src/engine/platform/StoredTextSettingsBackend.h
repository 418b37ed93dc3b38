#pragma once

#include "engine/platform/SettingsBackend.h"
#include "engine/platform/SettingsMap.h"
#include "engine/platform/TextStore.h"

#include <memory>
#include <string>

namespace engine {

// Settings kept as one text (format in SettingsFileFormat.h) under one name of a TextStore. A flush
// writes every setting in that one text, so the store holds the old or the new settings whole,
// whenever the writer is stopped.
//
// A text that cannot be read completely is copied aside to "<name>.unreadable" (or ".unreadable.2",
// ...; an earlier one is never replaced) and the settings that could be read from it are written
// back at once. If it cannot be copied aside nothing is ever written over it: the values then live
// in memory only and `flush` reports false, as it does while the store is unavailable.
class StoredTextSettingsBackend : public SettingsBackend {
public:
    StoredTextSettingsBackend(std::unique_ptr<TextStore> store, std::string name);

    const SettingValue* find(std::string_view key) const override;
    void write(std::string_view key, SettingValue value) override;
    bool flush() override;

    const TextStore& store() const { return *store_; }
    // Where a damaged text was copied on opening; empty when it was sound or absent.
    const std::string& copiedAsideName() const { return copiedAside_; }
    bool canWrite() const { return !writesBlocked_ && store_->isAvailable(); }

private:
    void load();
    bool copyAside(const std::string& text);

    std::unique_ptr<TextStore> store_;
    std::string name_;
    std::string copiedAside_;
    SettingsMap values_;
    bool dirty_ = false;
    bool writesBlocked_ = false;
};

} // namespace engine
