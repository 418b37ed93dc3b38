#pragma once

#include "shell/BaseScene.h"

#include <memory>
#include <vector>

namespace velmora {
class EffectNode;
class PlaceBoard;
class TouchBoard;
} // namespace velmora

namespace velmora::desktop {

class SandboxAutoplay;

// A place to play with the puzzle pieces until the game's own scenes exist: the board (started with
// a random scatter of blocks) and the tray as the Classic scene lays them out, random groups of
// pieces, dragging with the board's preview, drops, line clears with their particle bursts and the
// floating score. Pieces that fit nowhere turn grey; when none fits, a fresh board and group follow.
// With autoplay a scripted finger plays the moves through the engine's touch input, for offscreen
// pictures.
class SandboxScene : public BaseScene {
public:
    static engine::RefPtr<SandboxScene> create(bool autoplay);

    SandboxScene();
    ~SandboxScene() override;
    using BaseScene::init;
    bool init(bool autoplay);

    bool handleMessage(const Telegram& telegram) override;

    PlaceBoard* getBoard() const { return board_.get(); }
    TouchBoard* getTray() const { return tray_.get(); }

protected:
    void onKeyReleased(engine::KeyCode key) override;

private:
    void addBackground(engine::Node& layer, engine::Size visible);
    void dealGroup();
    void afterPlacement();
    // Greys the pieces that fit nowhere; answers whether any piece still fits.
    bool markUnfitPieces();
    void startOver();

    engine::RefPtr<engine::Node> gameLayer_;
    engine::RefPtr<PlaceBoard> board_;
    engine::RefPtr<TouchBoard> tray_;
    engine::RefPtr<EffectNode> effects_;
    std::unique_ptr<SandboxAutoplay> autoplay_;
};

} // namespace velmora::desktop
