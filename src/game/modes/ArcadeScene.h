#pragma once

#include "engine/base/RefPtr.h"
#include "modes/EnergyBall.h"
#include "modes/ModeScene.h"

#include <string>

namespace velmora {

class Shape;

// Arcade: the shared flow plus stars and rotation. Stars on cleared blocks fly into the energy ball;
// a charged ball switches rotation mode on, in which taps turn the tray's pieces and the placement of
// one spends a charge. A game is not lost while a charged ball could still save it by a turn. A large
// piece that fits nowhere may be offered as a video bomb.
class ArcadeScene : public ModeScene {
public:
    static constexpr int kMode = 2;
    // A saved star count outside 0 to this can only come from a damaged save.
    static constexpr int kMaxSavedStars = 99'999'999;

    static engine::RefPtr<ArcadeScene> create();
    static const ModeProfile& profile();

    ArcadeScene();
    void initView() override;
    bool handleMessage(const Telegram& telegram) override;
    // The ball and turn steps also grey the piece to be turned; the turn step taps on it.
    void runGuide(float elapsed = 0) override;

    EnergyBall* getEnergyBall() const { return energyBall_.get(); }
    int getVideoBombCount() const { return videoBombCount_; }
    int getVideoShapeIndex() const { return videoShapeIndex_; }
    const std::string& getRotateShapeInfo() const { return rotateShapeInfo_; }

protected:
    void addModeControls(engine::Node& layer, engine::Vec2 boardPos) override;
    void resumeGame(const GameSave& save) override;
    // Every piece of which a turned form fits shows the tip.
    bool rescueGame() override;
    void onShapesChecked(const PieceDealer::FitReport& report) override;
    // In rotation mode the tray as it was before any turn.
    GameSave makeSave() const override;
    void storeSave(const GameSave& save) override;
    void clearSave() override;
    void resetGame() override;

private:
    void onStarReleased(void* star);
    void onRotateOn();
    void onRotateOff();
    void onShapeRotated(const Shape* shape);
    void onPlaceSucceeded();
    // The turn step: the finger taps the grey piece until its turns make it the one that fits, then
    // drags it, lit.
    void onGuideShapeRotated();
    // 0 when no tutorial runs.
    int guideStepNumber() const;
    // The piece the ball and turn steps teach to turn; null when its slot is empty.
    const Shape* guidePiece() const;

    int videoBombCount_ = 0;
    int videoShapeIndex_ = -1;
    std::string rotateShapeInfo_;
    engine::RefPtr<EnergyBall> energyBall_;
};

} // namespace velmora
