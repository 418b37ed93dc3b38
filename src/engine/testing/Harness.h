#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {
class Application;
class Director;
class Scene;
} // namespace engine

namespace engine::testing {

class Harness;

// A piece of headless platform plugged into a harness (an audio backend that records, a settings store
// in memory, a host that records calls, ...). Extensions are set up in the order they are added and
// torn down in reverse order, before the Director is destroyed.
class HarnessExtension {
public:
    virtual ~HarnessExtension() = default;
    virtual void beforeFrame(Harness&) {}
    virtual void afterFrame(Harness&) {}
    virtual void tearDown(Harness&) {}
};

// The headless platform for tests: a fresh Director with a view of the given sizes, frames of exactly
// 1/60 s, and input injected in design units. Every input call queues the event and runs one frame, so
// a tap is two frames (down, up). Destroying the harness tears everything down, so tests are
// independent.
class Harness {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;

    explicit Harness(Size designSize = {720, 1280}, Size frameSize = {});
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director();
    Scene* scene() const;
    // Runs the first scene at once; replacing a running one takes one frame.
    void runScene(const RefPtr<Scene>& scene);

    // Boots an application as the platform would: surface attributes, then launch. False when the
    // application refuses to launch.
    bool launch(Application& app);
    void enterBackground();
    void enterForeground();

    void step(int frames = 1);
    // As many whole frames as the duration needs (0.3 s is 18 frames).
    void stepSeconds(float seconds);
    std::uint64_t frameCount() const { return frames_; }

    void touchDown(Vec2 location);
    void touchMove(Vec2 location);
    void touchUp(Vec2 location);
    void touchCancel();
    // Down and up at the same place (two frames).
    void tap(Vec2 location);
    // Down at `from`, `moves` moves in equal steps ending at `to`, up at `to` (one frame each).
    void drag(Vec2 from, Vec2 to, int moves = 10);
    // A touch given as a window point in pixels, converted through the view like the platform does.
    void touchInWindow(TouchPhase phase, Vec2 windowPoint);

    void pressKey(KeyCode key);
    void releaseKey(KeyCode key);
    // Press and release of the back key (two frames).
    void pressBack();

    template <typename T, typename... Args>
    T& addExtension(Args&&... args) {
        auto extension = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *extension;
        extensions_.push_back({std::type_index(typeid(T)), std::move(extension)});
        return ref;
    }
    template <typename T>
    T* extension() const {
        for (const auto& entry : extensions_) {
            if (entry.type == std::type_index(typeid(T))) {
                return static_cast<T*>(entry.extension.get());
            }
        }
        return nullptr;
    }

private:
    struct ExtensionEntry {
        std::type_index type;
        std::unique_ptr<HarnessExtension> extension;
    };

    void runFrame();

    std::vector<ExtensionEntry> extensions_;
    Application* app_ = nullptr;
    std::uint64_t frames_ = 0;
    Vec2 lastTouch_;
    static constexpr int kTouchId = 0;
};

} // namespace engine::testing
