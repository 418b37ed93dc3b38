/*
 * Checks settings from their text form up to the store that callers use. The format tests encode
 * and decode text directly, while the store tests put a memory or file backend behind the shared
 * SettingsStore, write through it, flush, and then look at the files or open them again. What runs
 * through them is that a damaged file still gives up its readable settings and that its original
 * bytes are not lost. Values reach the disk on a flush, except that opening a damaged file
 * rewrites it at once.
 */
#include "engine/platform/SettingsStore.h"

#include "TempDir.h"
#include "engine/platform/FileSettingsBackend.h"
#include "engine/platform/MemorySettingsBackend.h"
#include "engine/platform/SettingsFileFormat.h"

#include <gtest/gtest.h>
#include <limits>

namespace engine {
namespace {

// Tabs part the fields and newlines end the lines of the format, so both must be escaped. The
// backslash followed by a plain n must not come back as a newline, and the last backslash has
// nothing after it to escape.
const std::string kOddText = "tab\there\nnew line\r\\n back\\slash \xC3\xA9 end\\";

// The last two keys are hostile to the format: one holds its separators, the other spells the
// start of the closing line and must still be read as a setting.
SettingsMap sampleValues() {
    return {
        {"flag", true},
        {"off", false},
        {"min", std::numeric_limits<std::int32_t>::min()},
        {"max", std::numeric_limits<std::int32_t>::max()},
        {"empty", std::string()},
        {"odd", kOddText},
        {"key\twith\nbreaks", std::string("v")},
        {"#end", 7},
    };
}

class SettingsStoreTest : public ::testing::Test {
protected:
    // The store is shared by the whole process, so a backend left in it would carry one test's
    // values into the next.
    void TearDown() override { store().setBackend(nullptr); }
    static SettingsStore& store() { return SettingsStore::getInstance(); }
    std::filesystem::path settingsFile() const { return dir / std::string(SettingsStore::kFileName); }

    TempDir dir;
};

TEST(SettingsFileFormatTest, EncodingRoundTripsEveryValue) {
    const std::string text = encodeSettings(sampleValues());
    const DecodedSettings decoded = decodeSettings(text);
    EXPECT_TRUE(decoded.intact);
    EXPECT_EQ(decoded.values, sampleValues());
    // No settings at all still encode to an intact text, unlike the empty file below, which counts
    // as damaged.
    EXPECT_TRUE(decodeSettings(encodeSettings({})).intact);
}

TEST(SettingsFileFormatTest, DamageIsDetectedAndTheReadableSettingsAreKept) {
    // A header, one line per setting with key, type and value, then a closing line with the number
    // of settings. The header takes 19 bytes and the line for a 6, so a cut at 28 leaves "b", a
    // tab and "s" with no value.
    const std::string good = "velmora-settings\t1\na\ti\t1\nb\ts\tx\n#end\t2\n";
    struct Case {
        const char* what;
        std::string text;
        SettingsMap kept;
    };
    // A bad line costs only itself, and reading goes on behind it, even after a wrong header or
    // past the closing line. For example, 2147483648 is one above the largest 32-bit integer and
    // is dropped, while -2147483648 just fits and is kept. In the garbage case the count of 2
    // matches the two good settings, yet the text is still not intact.
    const std::vector<Case> cases = {
        {"cut before the closing line",
         "velmora-settings\t1\na\ti\t1\nb\ts\tx\n",
         {{"a", 1}, {"b", std::string("x")}}},
        {"cut inside a line", good.substr(0, 28), {{"a", 1}}},
        {"wrong count", "velmora-settings\t1\na\ti\t1\n#end\t2\n", {{"a", 1}}},
        {"garbage line",
         "velmora-settings\t1\na\ti\t1\n\x01\x02zz\nb\tb\ttrue\n#end\t2\n",
         {{"a", 1}, {"b", true}}},
        {"integer out of range",
         "velmora-settings\t1\na\ti\t2147483648\nb\ti\t-2147483648\n#end\t2\n",
         {{"b", std::numeric_limits<std::int32_t>::min()}}},
        {"bad values",
         "velmora-settings\t1\na\tb\tyes\nb\ti\t1x\nc\ts\tbad\\q\nd\tz\t1\ne\ts\tok\n#end\t5\n",
         {{"e", std::string("ok")}}},
        {"foreign header", "<?xml version=\"1.0\"?>\na\ti\t1\n#end\t1\n", {{"a", 1}}},
        {"text after the closing line", good + "c\ti\t3\n", {{"a", 1}, {"b", std::string("x")}, {"c", 3}}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedSettings decoded = decodeSettings(c.text);
        EXPECT_FALSE(decoded.intact);
        EXPECT_EQ(decoded.values, c.kept);
    }
    // The unaltered text passes, so the cases built from it fail because of their change alone.
    EXPECT_TRUE(decodeSettings(good).intact);
}

TEST_F(SettingsStoreTest, TypedReadsFallBackToTheirDefaults) {
    auto memory = std::make_unique<MemorySettingsBackend>();
    // Taken before the move; it stays usable while the store owns the backend.
    MemorySettingsBackend& backend = *memory;
    store().setBackend(std::move(memory));
    EXPECT_TRUE(store().getBool("absent", true));
    EXPECT_EQ(store().getInt("absent", -5), -5);
    EXPECT_EQ(store().getString("absent", "dflt"), "dflt");
    EXPECT_EQ(store().getString("absent"), "");

    store().setBool("b", false);
    store().setInt("i", 42);
    store().setString("s", "text");
    EXPECT_FALSE(store().getBool("b", true));
    EXPECT_EQ(store().getInt("i", 0), 42);
    EXPECT_EQ(store().getString("s", ""), "text");
    // A value of another type reads as absent.
    EXPECT_EQ(store().getInt("b", 7), 7);
    EXPECT_TRUE(store().getBool("i", true));
    EXPECT_EQ(store().getString("i", "d"), "d");

    // Only the setters wrote: reading an absent key does not store its default.
    EXPECT_EQ(backend.writtenKeys(), (std::vector<std::string>{"b", "i", "s"}));
    EXPECT_EQ(backend.flushCount(), 0);
    EXPECT_TRUE(store().flush());
    EXPECT_EQ(backend.flushCount(), 1);
}

TEST_F(SettingsStoreTest, FlushedValuesSurviveReopeningAndLeaveNoSibling) {
    store().openDirectory(dir.path() / "velmora"); // the directory does not exist yet
    for (const auto& [key, value] : sampleValues()) {
        store().backend().write(key, value);
    }
    ASSERT_TRUE(store().flush());
    // Dropping the backend must not flush by itself, so the reopened file has to give the largest
    // integer for this key and not 1.
    store().setInt("max", 1); // not flushed: lost on purpose
    store().setBackend(nullptr);

    auto reopened = FileSettingsBackend::open(dir.path() / "velmora" / std::string(SettingsStore::kFileName));
    for (const auto& [key, value] : sampleValues()) {
        ASSERT_NE(reopened->find(key), nullptr) << key;
        EXPECT_EQ(*reopened->find(key), value) << key;
    }
    // An empty path means that the file was found intact and nothing had to be moved.
    EXPECT_TRUE(reopened->movedAsidePath().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "velmora" / "settings.txt.tmp"));
}

TEST_F(SettingsStoreTest, AStaleSiblingFromACrashIsIgnored) {
    writeFile(settingsFile(), encodeSettings({{"a", 1}}));
    // The sibling holds 2 where the real file holds 1, so reading it by mistake would show. It
    // also stays in place for the flush, which must cope with the name being taken.
    writeFile(dir / "settings.txt.tmp", "velmora-settings\t1\na\ti\t2\n"); // a flush cut short
    auto backend = FileSettingsBackend::open(settingsFile());
    EXPECT_EQ(*backend->find("a"), SettingValue(1));
    backend->write("a", 3);
    ASSERT_TRUE(backend->flush());
    EXPECT_EQ(decodeSettings(readFile(settingsFile())).values, (SettingsMap{{"a", 3}}));
}

TEST_F(SettingsStoreTest, ADamagedFileIsMovedAsideAndWhatCouldBeReadIsKept) {
    const std::string damaged = "velmora-settings\t1\nsound\tb\tfalse\nbest\ti\t12x\nname\ts\tAnn\n";
    writeFile(settingsFile(), damaged);
    writeFile(dir / "settings.txt.unreadable", "an older damaged file");

    store().openDirectory(dir.path());
    EXPECT_FALSE(store().getBool("sound", true));
    // The value 12x is not a whole number, so the line was dropped and the key reads as absent.
    EXPECT_EQ(store().getInt("best", 0), 0);
    EXPECT_EQ(store().getString("name", ""), "Ann");

    // The damaged bytes are kept untouched beside the new file; the older one is not replaced.
    EXPECT_EQ(readFile(dir / "settings.txt.unreadable"), "an older damaged file");
    EXPECT_EQ(readFile(dir / "settings.txt.unreadable.2"), damaged);
    // The readable settings are already safe in a fresh, sound file.
    const DecodedSettings rewritten = decodeSettings(readFile(settingsFile()));
    EXPECT_TRUE(rewritten.intact);
    // No flush was called, so opening the store wrote this file, and it leaves out the setting
    // that could not be read.
    EXPECT_EQ(rewritten.values, (SettingsMap{{"name", std::string("Ann")}, {"sound", false}}));
}

TEST_F(SettingsStoreTest, ASettingsPathThatIsNotAFileIsMovedAside) {
    // The directory is not empty, so it has to be moved as a whole with what it holds.
    std::filesystem::create_directories(settingsFile() / "inside");
    store().openDirectory(dir.path());
    store().setInt("a", 1);
    ASSERT_TRUE(store().flush());
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.txt.unreadable" / "inside"));
    EXPECT_EQ(decodeSettings(readFile(settingsFile())).values, (SettingsMap{{"a", 1}}));
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::string damaged = "velmora-settings\t1\na\ti\t5\n";
    writeFile(settingsFile(), damaged);
    // Every name it could be moved to is taken.
    writeFile(dir / "settings.txt.unreadable", "");
    // With the plain name above, suffixes 2 to 999 make 999 taken names, after which the backend
    // gives up and refuses to write.
    for (int i = 2; i < 1000; ++i) {
        writeFile(dir / ("settings.txt.unreadable." + std::to_string(i)), "");
    }
    store().openDirectory(dir.path());
    auto& backend = dynamic_cast<FileSettingsBackend&>(store().backend());
    EXPECT_FALSE(backend.canWrite());
    EXPECT_EQ(store().getInt("a", 0), 5);
    store().setInt("a", 6);
    EXPECT_FALSE(store().flush());
    // The new value still counts in memory for this run, though the flush failed and the file
    // keeps its 5.
    EXPECT_EQ(store().getInt("a", 0), 6);
    EXPECT_EQ(readFile(settingsFile()), damaged);
}

} // namespace
} // namespace engine
