// Pictures of a scene drawn offscreen with the real GL renderer, written to the build's screenshots/
// for looking at.
#pragma once

#include "engine/draw/ImageCodec.h"
#include "engine/gl/OffscreenRenderer.h"
#include "engine/scene/Node.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace velmora::testing {

// screenshots/<fileName> beside the resources, its folder made if needed.
inline std::string screenshotPath(const std::string& fileName) {
    const std::filesystem::path directory =
        std::filesystem::path(VELMORA_RESOURCES).parent_path() / "screenshots";
    std::filesystem::create_directories(directory);
    return (directory / fileName).string();
}

// Draws the node (a scene, usually) and writes it as screenshots/<fileName>.
inline engine::Image takePicture(engine::gl::OffscreenRenderer& offscreen, engine::Node& node,
                                 const std::string& fileName) {
    engine::Image image = offscreen.renderNode(node);
    EXPECT_TRUE(engine::writePngFile(screenshotPath(fileName), image));
    return image;
}

// The same as screenshots/<name>_<width>x<height>.png.
inline engine::Image takePicture(engine::gl::OffscreenRenderer& offscreen, engine::Node& node,
                                 const std::string& name, engine::Size size) {
    return takePicture(offscreen, node,
                       name + "_" + std::to_string(static_cast<int>(size.width)) + "x" +
                           std::to_string(static_cast<int>(size.height)) + ".png");
}

} // namespace velmora::testing
