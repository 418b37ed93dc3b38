/*
 * Runs the asset generator into a temporary folder and compares each file it writes, byte for
 * byte, with the one in the built resources.
 */
#include "ResourceReaders.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;

// Generating again must give the very same bytes: nothing depends on time, threads or chance.
TEST(Generator, WritesTheSameBytesEveryRun) {
    // The process id keeps simultaneous runs apart, and clearing the folder keeps leftovers of an
    // earlier run out of the comparison.
    const fs::path out = fs::temp_directory_path() / ("velmora-assets-" + std::to_string(::getpid()));
    fs::remove_all(out);
    const std::string command = std::string("\"") + VELMORA_ASSETGEN + "\" \"" +
                                (out / "Resources").string() + "\" \"" + (out / "sheet.png").string() +
                                "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out / "Resources")) {
        if (!entry.is_regular_file())
            continue;
        const fs::path relative = fs::relative(entry.path(), out / "Resources");
        const fs::path built = resources() / relative;
        ASSERT_TRUE(fs::exists(built)) << relative;
        EXPECT_EQ(readText(entry.path()), readText(built)) << relative << " differs between runs";
        ++compared;
    }
    // Guards against a generator that succeeds but writes little, which would leave the loop
    // almost nothing to compare.
    EXPECT_GT(compared, 60);
    fs::remove_all(out);
}

} // namespace
} // namespace velmora::testing
