/*
 * Brings up the sandbox: the launch callback sets up the view, loads the atlases, parses the shape
 * catalogue, preloads the sounds and then runs a SandboxScene, while the destructor takes down the
 * shared services. Going to the background stops the frames and the audio together, and coming
 * back resumes both.
 */
#include "SandboxApp.h"

#include "DemoApp.h"
#include "SandboxScene.h"
#include "core/MessageDispatcher.h"
#include "core/ShapeConfig.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "shell/UserData.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace velmora::desktop {

namespace {

constexpr const char* kAtlases[] = {"Textures/common-0", "Textures/common-1", "Textures/game-0",
                                    "Textures/game-1", "Textures/game-2"};
constexpr const char* kSounds[] = {"Audio/clickBtn.ogg",  "Audio/dropBack.ogg", "Audio/dropDown.ogg",
                                   "Audio/clearLine.ogg", "Audio/good.ogg",     "Audio/great.ogg",
                                   "Audio/amazing.ogg"};

} // namespace

SandboxApp::SandboxApp(bool autoplay) : autoplay_(autoplay) {
    // The scene draws its boards and pieces from std::rand, so the seed must be set before the
    // scene is created. The clock counts whole seconds, so two starts within one second play the
    // same sequence.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

SandboxApp::~SandboxApp() {
    engine::Audio::getInstance()->end();
    UserData::destroyInstance();
    MessageDispatcher::destroyInstance();
    ShapeConfig::destroyInstance();
}

bool SandboxApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // A view that was set before launch is kept; one is created only when there is none.
    if (!director.getView()) {
        director.setView(engine::View::create("Velmora"));
    }
    engine::View& view = *director.getView();
    view.setTitle("Velmora");
    director.setAnimationInterval(1.0 / 60.0);
    // Must come before the scene is created, because its init lays everything out from the
    // director's visible size.
    view.setDesignResolutionSize(DemoApp::designSizeFor(view.getFrameSize()));
    for (const char* atlas : kAtlases) {
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(std::string(atlas) + ".plist",
                                                                        std::string(atlas) + ".png");
    }
    ShapeConfig::getInstance()->parse();
    for (const char* sound : kSounds) {
        engine::Audio::getInstance()->preload(sound);
    }
    engine::RefPtr<SandboxScene> scene = SandboxScene::create(autoplay_);
    // Answering false reports a failed launch, and no scene is run.
    if (!scene) {
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void SandboxApp::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::Audio::getInstance()->pauseAll();
}

void SandboxApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::Audio::getInstance()->resumeAll();
}

} // namespace velmora::desktop
