#pragma once

#include "engine/draw/DrawQueue.h"
#include "engine/draw/SpriteFrame.h"
#include "engine/draw/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <string>

namespace engine::testing_fx {

inline std::string dataPath(const std::string& name) {
    return std::string(VELMORA_TEST_DATA) + "/" + name;
}

// A running scene stepped in frames of 1/60 s, and a plain white picture to draw with.
class FxSceneTest : public ::testing::Test {
protected:
    FxSceneTest() { harness_.runScene(scene_); }

    static RefPtr<Texture2D> whiteTexture(int width = 8, int height = 8) {
        Image image;
        image.width = width;
        image.height = height;
        image.pixels.assign(static_cast<std::size_t>(width * height * 4), 255);
        return Texture2D::createWithImage(std::move(image));
    }

    // What the scene draws this frame.
    DrawQueue drawScene() {
        DrawQueue queue;
        scene_->visit(queue, AffineTransform::identity());
        return queue;
    }

    engine::testing::Harness harness_;
    RefPtr<Scene> scene_ = Scene::create();
};

} // namespace engine::testing_fx
