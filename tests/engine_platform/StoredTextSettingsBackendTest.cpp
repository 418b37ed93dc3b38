/*
 * Checks the settings backend that keeps all settings as one named text, against a fake storage
 * held by the fixture. Each call of open makes a new backend over that same storage, so a second
 * call acts as a restart and sees only what was really written. Tests switch the storage off or
 * make it refuse writes between steps, to show which failures a backend recovers from and which it
 * remembers.
 */
#include "engine/platform/StoredTextSettingsBackend.h"

#include "engine/platform/SettingsFileFormat.h"

#include <gtest/gtest.h>
#include <map>

namespace engine {
namespace {

// A browser's storage as the backend sees it: whole texts by name; it can be switched off (private
// mode) or made to refuse writes (full).
struct FakeStorage {
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
    bool available = true;
    bool refuseWrites = false;
    // Counts writes that succeeded; refused ones leave it as it is.
    int writes = 0;
};

class FakeTextStore : public TextStore {
public:
    explicit FakeTextStore(FakeStorage& storage) : storage_(storage) {}
    bool isAvailable() const override { return storage_.available; }
    std::optional<std::string> read(std::string_view name) const override {
        const auto found = storage_.texts.find(name);
        // Storage that is switched off looks just like a missing name, so only isAvailable tells
        // the two apart.
        if (!storage_.available || found == storage_.texts.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    bool write(std::string_view name, std::string_view text) override {
        if (!storage_.available || storage_.refuseWrites) {
            return false;
        }
        ++storage_.writes;
        storage_.texts.insert_or_assign(std::string(name), std::string(text));
        return true;
    }

private:
    // A reference, so the texts outlive the backend that owns this store.
    FakeStorage& storage_;
};

constexpr const char* kName = "velmora-settings";

class StoredTextSettingsBackendTest : public ::testing::Test {
protected:
    std::unique_ptr<StoredTextSettingsBackend> open() {
        return std::make_unique<StoredTextSettingsBackend>(std::make_unique<FakeTextStore>(storage), kName);
    }
    FakeStorage storage;
};

TEST_F(StoredTextSettingsBackendTest, AFlushWritesEverySettingAsOneTextThatAReopenReads) {
    auto backend = open();
    backend->write("bestScoreNum", 1200);
    backend->write("lastClassicBoardInfo", std::string("1,2,3"));
    backend->write("isSoundOn", false);
    EXPECT_EQ(storage.writes, 0) << "nothing is written before the flush";
    ASSERT_TRUE(backend->flush());
    EXPECT_EQ(storage.writes, 1);
    EXPECT_TRUE(decodeSettings(storage.texts.at(kName)).intact);

    auto reopened = open();
    EXPECT_EQ(*reopened->find("bestScoreNum"), SettingValue(1200));
    EXPECT_EQ(*reopened->find("lastClassicBoardInfo"), SettingValue(std::string("1,2,3")));
    EXPECT_EQ(*reopened->find("isSoundOn"), SettingValue(false));
    // Nothing changed since the text was read, so the flush succeeds without writing.
    EXPECT_TRUE(reopened->flush());
    EXPECT_EQ(storage.writes, 1) << "an unchanged store is not written again";
}

TEST_F(StoredTextSettingsBackendTest, ADamagedTextIsCopiedAsideAndWhatCouldBeReadIsWrittenBack) {
    SettingsMap values{{"a", 1}, {"b", 2}};
    const std::string whole = encodeSettings(values);
    // Cutting at the closing line leaves both settings readable but the text no longer intact.
    const std::string cut = whole.substr(0, whole.rfind("#end"));
    storage.texts[kName] = cut;
    storage.texts[std::string(kName) + ".unreadable"] = "an earlier copy";

    auto backend = open();
    EXPECT_EQ(backend->copiedAsideName(), std::string(kName) + ".unreadable.2");
    EXPECT_EQ(storage.texts.at(backend->copiedAsideName()), cut);
    EXPECT_EQ(storage.texts.at(std::string(kName) + ".unreadable"), "an earlier copy");
    EXPECT_EQ(*backend->find("a"), SettingValue(1));
    // No flush was called: opening alone made the copy and then wrote the readable settings back
    // under the main name.
    EXPECT_EQ(decodeSettings(storage.texts.at(kName)).values, values);
}

TEST_F(StoredTextSettingsBackendTest, ADamagedTextThatCannotBeCopiedAsideIsNeverOverwritten) {
    storage.texts[kName] = "velmora-settings\t1\nx\ti\t5\n";
    storage.refuseWrites = true;
    auto backend = open();
    // Writes work again from here, so the flush below fails because the backend remembers that its
    // copy could not be made. Writing now would destroy the only copy of the damaged text.
    storage.refuseWrites = false;
    EXPECT_FALSE(backend->canWrite());
    EXPECT_EQ(*backend->find("x"), SettingValue(5));
    backend->write("x", 6);
    EXPECT_FALSE(backend->flush());
    EXPECT_EQ(storage.texts.at(kName), "velmora-settings\t1\nx\ti\t5\n");
}

TEST_F(StoredTextSettingsBackendTest, UnavailableOrFullStorageKeepsTheValuesInMemory) {
    storage.available = false;
    auto backend = open();
    // Unlike the damaged case, this state is not final: there was no text to protect, so a later
    // flush may write once the storage is back.
    EXPECT_FALSE(backend->canWrite());
    backend->write("k", 1);
    EXPECT_FALSE(backend->flush());
    EXPECT_EQ(*backend->find("k"), SettingValue(1));

    storage.available = true;
    storage.refuseWrites = true;
    // The change stays pending after a refusal; if it were marked as written, the next flush would
    // have nothing to do and the value would be lost.
    EXPECT_FALSE(backend->flush()) << "a refused write is reported";
    storage.refuseWrites = false;
    EXPECT_TRUE(backend->flush()) << "and tried again on the next flush";
    EXPECT_EQ(*open()->find("k"), SettingValue(1));
}

} // namespace
} // namespace engine
