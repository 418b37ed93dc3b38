/*
 * Checks that two ways of setting the resource root act on one shared value. The root is first set
 * through FileAccess and used to find a picture, then set through the free function and used to
 * read text, so each setter is tested from the other side.
 */
#include "DrawTestSupport.h"
#include "engine/draw/ResourcePath.h"
#include "engine/draw/TextureCache.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Pictures and text assets must come from the same tree whichever of the two setters the host used.
class ResourceRootTest : public ::testing::Test {
protected:
    // The root belongs to a singleton, so the earlier value is kept and put back for later tests.
    void SetUp() override { previousRoot_ = FileAccess::getInstance().resourceRoot(); }
    void TearDown() override {
        FileAccess::getInstance().setResourceRoot(previousRoot_);
        TextureCache::destroyInstance();
        Director::destroyInstance();
    }

    TempDir dir_;
    std::filesystem::path previousRoot_;
};

TEST_F(ResourceRootTest, PicturesAndTextShareOneRoot) {
    // Opening a file for writing does not create its directory.
    std::filesystem::create_directories(dir_.path() / "Textures");
    dir_.writePng("Textures/t.png", solidImage(2, 2, Color4B{9, 9, 9, 255}));
    std::filesystem::create_directories(dir_.path() / "Config");
    dir_.write("Config/x.json", "[1]");

    FileAccess::getInstance().setResourceRoot(dir_.path());
    EXPECT_EQ(resolveResourcePath("Textures/t.png"), dir_.file("Textures/t.png"));
    EXPECT_TRUE(TextureCache::getInstance().addImage("Textures/t.png"));

    setResourceRoot("/nowhere");
    EXPECT_EQ(FileAccess::getInstance().resourceRoot(), "/nowhere");
    // A missing file reads as empty text, and that answer must not stick once the root is right
    // again.
    EXPECT_EQ(FileAccess::getInstance().readText("Config/x.json"), "");
    setResourceRoot(dir_.path().string());
    EXPECT_EQ(FileAccess::getInstance().readText("Config/x.json"), "[1]");
    EXPECT_EQ(resourceRoot(), dir_.path().string());
}

} // namespace
} // namespace engine::test
