/*
 * Checks that the store finds armatures by name for as long as their file is added, and that
 * repeated adds of one file need as many removes. Files that are missing or hold no armature
 * register nothing.
 */
#include "engine/skeletal/ArmatureDataStore.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string kPop = std::string(VELMORA_TEST_DATA) + "/fx_pop.ExportJson";

class ArmatureDataStoreTest : public ::testing::Test {
protected:
    void TearDown() override { ArmatureDataStore::destroyInstance(); }
    // GoogleTest builds a new fixture for each test, so this reference is bound to a fresh
    // instance after the previous one was destroyed.
    ArmatureDataStore& store_ = ArmatureDataStore::getInstance();
};

TEST_F(ArmatureDataStoreTest, FindsArmaturesByNameUntilTheirFileIsRemoved) {
    EXPECT_FALSE(store_.getArmatureData("fx_pop"));
    ASSERT_TRUE(store_.addArmatureFile(kPop));
    const auto data = store_.getArmatureData("fx_pop");
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->findMovement("Animation1"));
    store_.removeArmatureFile(kPop);
    EXPECT_FALSE(store_.getArmatureData("fx_pop"));
    EXPECT_FALSE(store_.isArmatureFileAdded(kPop));
    // Data already handed out outlives its file.
    EXPECT_EQ(data->name, "fx_pop");
}

TEST_F(ArmatureDataStoreTest, EachAddIsMatchedByOneRemove) {
    ASSERT_TRUE(store_.addArmatureFile(kPop));
    ASSERT_TRUE(store_.addArmatureFile(kPop));
    store_.removeArmatureFile(kPop);
    // One of two adds is still open, so the armature stays available.
    EXPECT_TRUE(store_.getArmatureData("fx_pop"));
    store_.removeArmatureFile(kPop);
    EXPECT_FALSE(store_.getArmatureData("fx_pop"));
    store_.removeArmatureFile(kPop); // one remove too many is harmless
    // The surplus remove must not count against later adds.
    EXPECT_TRUE(store_.addArmatureFile(kPop));
}

TEST_F(ArmatureDataStoreTest, MissingOrInvalidFilesRegisterNothing) {
    EXPECT_FALSE(store_.addArmatureFile("Animations/no_such_file.ExportJson"));
    EXPECT_FALSE(store_.addArmatureFile(std::string(VELMORA_TEST_DATA) + "/not_an_armature.ExportJson"));
    EXPECT_FALSE(store_.isArmatureFileAdded("Animations/no_such_file.ExportJson"));
    store_.removeArmatureFile("Animations/no_such_file.ExportJson");
    EXPECT_FALSE(store_.getArmatureData(""));
}

} // namespace
} // namespace engine
