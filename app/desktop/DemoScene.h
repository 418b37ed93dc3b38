#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Label;
}

namespace velmora::desktop {

class DemoRect;

// A small scene to try the desktop shell with: the generated pictures (a board of blocks, the
// logo, a spinning circle), bitmap-font labels, a button that reacts to the finger and plays a
// sound, a marker that follows the finger, and the back key (the first press dims the screen, the
// second ends the program, a tap undims). Where a picture is missing a plain rectangle stands in.
class DemoScene : public engine::Scene {
public:
    static constexpr const char* kClickSound = "Audio/clickBtn.ogg";

    bool init() override;

    int presses() const { return presses_; }
    bool isDimmed() const;

private:
    void addBackground(engine::Size area);
    void addBoard(engine::Size area);
    void addTitle(engine::Size area);
    void addButton(engine::Size area);
    void addFingerMarker();
    void addBackKey();
    void onButtonPressed();

    engine::Node* marker_ = nullptr;
    DemoRect* dimmer_ = nullptr;
    DemoRect* ticks_ = nullptr;
    engine::Label* pressLabel_ = nullptr;
    int presses_ = 0;
};

} // namespace velmora::desktop
