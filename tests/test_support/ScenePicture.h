// Pictures of a scene drawn offscreen with the real GL renderer, written to the build's screenshots/
// for looking at.
#pragma once

#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace velmora::testing {

// Draws the scene and writes it as screenshots/<name>_<width>x<height>.png beside the resources.
inline engine::Image takePicture(engine::gl::OffscreenRenderer& offscreen, engine::Scene& scene,
                                 const std::string& name, engine::Size size) {
    engine::Image image = offscreen.renderNode(scene);
    const std::filesystem::path directory =
        std::filesystem::path(VELMORA_RESOURCES).parent_path() / "screenshots";
    std::filesystem::create_directories(directory);
    const std::string file = (directory / name).string() + "_" +
                             std::to_string(static_cast<int>(size.width)) + "x" +
                             std::to_string(static_cast<int>(size.height)) + ".png";
    EXPECT_TRUE(engine::writePngFile(file, image));
    return image;
}

} // namespace velmora::testing
