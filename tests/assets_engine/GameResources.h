#pragma once

#include <filesystem>
#include <gtest/gtest.h>

namespace velmora::testing {

// Reads the generated Resources through the engine's file access, and empties the engine's caches
// and singletons afterwards so that every test starts from nothing.
class GameResourcesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers the frames of every atlas, as the loading screen does; false when one does not load.
    static bool loadAtlases();

private:
    std::filesystem::path previousRoot_;
};

} // namespace velmora::testing
