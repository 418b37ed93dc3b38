#pragma once

#include "engine/platform/TextStore.h"

#include <functional>

namespace engine {

// The page's local storage as a TextStore: one setItem replaces a text whole. Where the browser
// refuses local storage (private mode, storage switched off, a sandboxed frame) or a write fails
// (the quota is full), `onRefused` is told once, so the page can say that nothing will be kept.
class LocalStorageTextStore : public TextStore {
public:
    explicit LocalStorageTextStore(std::function<void()> onRefused = {});

    bool isAvailable() const override { return available_; }
    std::optional<std::string> read(std::string_view name) const override;
    bool write(std::string_view name, std::string_view text) override;

private:
    void refused();

    std::function<void()> onRefused_;
    bool available_ = false;
    bool reported_ = false;
};

} // namespace engine
