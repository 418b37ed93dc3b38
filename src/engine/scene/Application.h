#pragma once

namespace engine {

// What the drawing surface should offer; the platform reads it after initSurfaceAttributes().
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int multisampleSamples = 0; // 0: no multisampling
};

// The game's side of the application lifecycle. The platform creates it, calls applicationWillLaunch()
// and initSurfaceAttributes() before creating the surface, then applicationDidFinishLaunching(), and the
// background/foreground callbacks as the process is sent away and brought back.
class Application {
public:
    virtual ~Application() = default;

    // First of all, before the window and the surface exist: work that needs neither (reading and
    // decoding files) can start here and go on while the platform opens the window.
    virtual void applicationWillLaunch() {}
    virtual void initSurfaceAttributes() {}
    // Returning false makes the platform quit.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    const SurfaceAttributes& getSurfaceAttributes() const { return surface_; }
    void setSurfaceAttributes(const SurfaceAttributes& attributes) { surface_ = attributes; }

private:
    SurfaceAttributes surface_;
};

} // namespace engine
