/*
 * Runs the game's life from process start to teardown. Picture loading starts before launch,
 * launch sets up the view and runs the loading scene, and the background and foreground calls stop
 * and restart the main loop and audio. The destructor then releases the shared services one by
 * one.
 */
#include "shell/GameApp.h"

#include "core/BlockPool.h"
#include "core/MessageDispatcher.h"
#include "core/MessageType.h"
#include "core/ShapeConfig.h"
#include "effects/ClearParticlePool.h"
#include "engine/platform/Audio.h"
#include "engine/scene/Director.h"
#include "engine/scene/View.h"
#include "shell/DesignSize.h"
#include "shell/LoadingScene.h"
#include "shell/UserData.h"

#include <cstdlib>
#include <ctime>

namespace velmora {

namespace {

constexpr const char* kViewTitle = "Velmora";
// The night of the backgrounds at the screen's sides, so that a resized window's bars look like more sky.
constexpr engine::Color4B kLetterboxColor{42, 28, 100, 255};
constexpr double kFrameInterval = 1.0 / 60.0;

} // namespace

GameApp::GameApp(std::optional<unsigned> seed) {
    // A given seed makes the sequence of std::rand repeatable; without one, two starts within the
    // same second get the same sequence.
    std::srand(seed.value_or(static_cast<unsigned>(std::time(nullptr))));
}

GameApp::~GameApp() {
    // Audio ends before the singletons are destroyed.
    engine::Audio::getInstance().end();
    UserData::destroyInstance();
    MessageDispatcher::destroyInstance();
    ShapeConfig::destroyInstance();
    // The pools outlive every scene, so that scenes fading into each other share them.
    BlockPool::destroyInstance();
    ClearParticlePool::destroyInstance();
}

void GameApp::applicationWillLaunch() {
    // The pictures decode while the window opens.
    LoadingScene::prefetchPictures();
}

void GameApp::initSurfaceAttributes() {
    engine::SurfaceAttributes surface;
    surface.redBits = 8;
    surface.greenBits = 8;
    surface.blueBits = 8;
    surface.alphaBits = 8;
    surface.depthBits = 24;
    surface.stencilBits = 8;
    surface.multisampleSamples = 0;
    setSurfaceAttributes(surface);
}

bool GameApp::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    // A view that is already set is kept, and a new one is created only when there is none.
    if (!director.getView()) {
        director.setView(engine::View::create(kViewTitle));
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(kFrameInterval);
    engine::View& view = *director.getView();
    // The design size has the frame's own aspect ratio, so ShowAll fills the frame at launch. Bars
    // appear only once the frame's shape changes, since the size is not worked out again here.
    view.setDesignResolutionSize(designSizeForFrame(view.getFrameSize()), engine::ResolutionPolicy::ShowAll);
    view.setLetterboxColor(kLetterboxColor);

    engine::RefPtr<LoadingScene> loading = engine::createInitialised<LoadingScene>();
    // Returning false reports a failed launch, and no scene has been run by then.
    if (!loading) {
        return false;
    }
    // The factory has to be in place before the scene runs; a later setNextSceneFactory on the
    // application doesn't reach this loading scene.
    loading->setNextSceneFactory(nextScene_);
    director.runWithScene(loading);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    engine::Audio::getInstance().pauseAll();
    // Sent after the loop and the audio have stopped. Coming back to the foreground sends no
    // matching message.
    MessageDispatcher::getInstance()->dispatch(MSG_APP_BACKGROUND, nullptr, 0);
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    engine::Audio::getInstance().resumeAll();
}

} // namespace velmora
