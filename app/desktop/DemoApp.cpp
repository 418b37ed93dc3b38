/*
 * Launches the demo scene and ties the frame loop and the sounds to the application's state.
 * Launching first makes sure there is a view, then sets the design size from its frame, loads the
 * click sound and atlases, and only then creates and runs the scene, whose init lays out its nodes
 * and looks up atlas frames.
 */
#include "DemoApp.h"

#include "DemoScene.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace velmora::desktop {

DemoApp::DemoApp() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

DemoApp::~DemoApp() {
    engine::Audio::getInstance()->end();
}

// The smaller scale decides which side stays fixed, and the other side grows. A 1080 x 2400 frame
// has scales 1.5 and 1.875, so the result is 720 x 1600.
engine::Size DemoApp::designSizeFor(engine::Size frame) {
    const float sx = frame.width / 720.0f;
    const float sy = frame.height / 1280.0f;
    // A frame without area would lead to a division by zero below.
    if (sx <= 0 || sy <= 0) {
        return {720, 1280};
    }
    return sx > sy ? engine::Size{frame.width / sy, 1280} : engine::Size{720, frame.height / sx};
}

bool DemoApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // A view that was set beforehand is kept.
    if (!director.getView()) {
        director.setView(engine::View::create("Velmora"));
    }
    engine::View& view = *director.getView();
    view.setTitle("Velmora");
    director.setAnimationInterval(1.0 / 60.0);
    view.setDesignResolutionSize(designSizeFor(view.getFrameSize()));
    engine::Audio::getInstance()->preload(DemoScene::kClickSound);
    // Missing atlases leave the scene with plain rectangles.
    for (const char* atlas : {"Textures/common-0", "Textures/game-0"}) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(atlas) + ".plist",
                                                                        std::string(atlas) + ".png");
    }

    auto scene = engine::createInitialised<DemoScene>();
    if (!scene) {
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio::getInstance()->pauseAll();
}

void DemoApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::getInstance()->resumeAll();
}

} // namespace velmora::desktop
