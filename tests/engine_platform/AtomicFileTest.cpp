/*
 * Checks that a file's text is replaced whole or not at all, by standing in for fsync. Syncs of
 * regular files go to a hook that a test installs, which looks at the disk in mid-replacement or
 * makes the sync fail. The hook is shared by the whole process, so the fixture clears it after
 * each test.
 */
#include "engine/platform/AtomicFile.h"

#include "TempDir.h"

#include <cerrno>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The test stands between the writer and the system's fsync: a hook sees each sync of a regular
// file (and may fail it); directories and everything else go straight through.
std::function<int(int)>& fileSyncHook() {
    static std::function<int(int)> hook;
    return hook;
}

} // namespace

extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    // RTLD_NEXT looks up the next fsync after this one in the search order; calling fsync by name
    // here would recurse without end.
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat status {};
    if (fileSyncHook() && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        return fileSyncHook()(fd);
    }
    return real(fd);
}

namespace engine {
namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override { writeFile(file, "old"); }
    // A hook may capture a test's locals by reference, as seenAtSync is below, so it must not
    // outlive the test.
    void TearDown() override { fileSyncHook() = nullptr; }

    TempDir dir;
    const std::filesystem::path file = dir / "settings.txt";
    const std::filesystem::path sibling = dir / "settings.txt.tmp";
};

TEST_F(AtomicFileTest, TheNewBytesAreSyncedBeforeTheyReplaceTheFile) {
    std::vector<std::string> seenAtSync;
    fileSyncHook() = [&](int) {
        seenAtSync.push_back(readFile(file));
        return 0;
    };
    ASSERT_TRUE(replaceFileAtomically(file, "new"));
    // Exactly one entry: one regular file was synced, and at that moment the target still held its
    // old text.
    EXPECT_EQ(seenAtSync, std::vector<std::string>{"old"});
    EXPECT_EQ(readFile(file), "new");
}

TEST_F(AtomicFileTest, AFailedSyncKeepsTheOldFileAndAnswersFalse) {
    fileSyncHook() = [](int) {
        errno = EIO;
        return -1;
    };
    EXPECT_FALSE(replaceFileAtomically(file, "new"));
    EXPECT_EQ(readFile(file), "old");
    EXPECT_FALSE(std::filesystem::exists(sibling));
}

TEST_F(AtomicFileTest, ALinkPlantedAtTheSiblingsNameIsNeverWrittenThrough) {
    const std::filesystem::path victim = dir / "victim";
    writeFile(victim, "keep");
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "symbolic link" : "hard link");
        if (symbolic) {
            std::filesystem::create_symlink(victim, sibling);
        } else {
            // A hard link shares the victim's data, so writing into the existing sibling would
            // change the victim. Creating it throws unless the first pass freed the name.
            std::filesystem::create_hard_link(victim, sibling);
        }
        ASSERT_TRUE(replaceFileAtomically(file, "new"));
        EXPECT_EQ(readFile(victim), "keep");
        EXPECT_EQ(readFile(file), "new");
        EXPECT_FALSE(std::filesystem::is_symlink(file));
    }
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u); // owner-only
}

} // namespace
} // namespace engine
