#pragma once

#include "engine/scene/Scene.h"

namespace velmora::desktop {

class DemoButton;
class DemoRect;

// A small scene to try the desktop shell with: a board of coloured cells, a spinning square, a
// button that reacts to the finger and plays a sound, a marker that follows the finger, and the
// back key (first press dims the screen, the second ends the program, a tap undims).
class DemoScene : public engine::Scene {
public:
    static constexpr const char* kClickSound = "Audio/clickBtn.ogg";

    bool init() override;

    int presses() const { return presses_; }
    bool isDimmed() const;

private:
    void addBoard(engine::Size area);
    void addSpinner(engine::Size area);
    void addButton(engine::Size area);
    void addFingerMarker();
    void addBackKey();
    void onButtonPressed();

    DemoRect* marker_ = nullptr;
    DemoRect* dimmer_ = nullptr;
    DemoRect* counter_ = nullptr;
    int presses_ = 0;
};

} // namespace velmora::desktop
