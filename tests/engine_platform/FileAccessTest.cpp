/*
 * Checks how paths are resolved and read against a resource root in a temporary directory.
 * FileAccess is one shared instance, so the fixture saves its root, points it at the directory for
 * the test and puts it back afterwards.
 */
#include "engine/platform/FileAccess.h"

#include "TempDir.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = files().resourceRoot();
        files().setResourceRoot(dir.path());
        std::filesystem::create_directories(dir / "Config");
    }
    void TearDown() override { files().setResourceRoot(previousRoot_); }
    static FileAccess& files() { return FileAccess::getInstance(); }

    TempDir dir;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(FileAccessTest, ReadsFilesRelativeToTheResourceRoot) {
    // The length is given because the text holds a zero byte: 7 bytes before it, the zero itself
    // and 4 after make 12. Without it the string would end after 7.
    const std::string bytes = std::string("[1, 2]\n\0tail", 12);
    writeFile(dir / "Config/a.json", bytes);
    EXPECT_EQ(files().fullPath("Config/a.json"), dir / "Config/a.json");
    EXPECT_TRUE(files().isFile("Config/a.json"));
    EXPECT_EQ(files().readText("Config/a.json"), bytes);
}

TEST_F(FileAccessTest, AbsolutePathsAreUsedAsTheyStand) {
    writeFile(dir / "abs.txt", "x");
    const std::string absolute = (dir / "abs.txt").string();
    EXPECT_EQ(files().fullPath(absolute), dir / "abs.txt");
    EXPECT_EQ(files().readText(absolute), "x");
}

TEST_F(FileAccessTest, MissingOrUnreadableFilesGiveEmptyText) {
    writeFile(dir / "Config/empty.json", "");
    // Empty text stands for a missing file, a directory and a really empty file alike, so a caller
    // that must tell them apart needs isFile.
    for (const char* path :
         {"Config/missing.json", "Config", "Config/empty.json", "", "nowhere/at/all.txt"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(files().readText(path), "");
    }
    EXPECT_FALSE(files().isFile("Config"));
    EXPECT_FALSE(files().isFile("Config/missing.json"));
}

} // namespace
} // namespace engine
