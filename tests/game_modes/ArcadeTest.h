// The fixture of the Arcade scene tests: the energy ball and the rotation controls as a finger finds
// them, and boards whose stars or holes set up a case.
#pragma once

#include "ModeTest.h"
#include "effects/EffectNode.h"
#include "modes/ArcadeScene.h"
#include "modes/EnergyBall.h"

namespace velmora::testing {

using HeadlessArcade = HeadlessMode<ArcadeScene>;

// Row 7 full but for its first cell, with a star on six of its blocks.
inline std::vector<std::string> sixStarsInRowSeven() {
    return {"........", "........", "........", "........", "........", "........", "........", ".SSSSSS3"};
}

// Isolated holes but for one upright pair at (2, 5) and (3, 5): a line of two fits only upright; the
// single block fits at (0, 0) and clears nothing.
inline std::vector<std::string> onlyAnUprightPairFits() {
    return {".33333.3", "33.33333", "33333.33", "33333.33", "3333.33.", "3.333333", ".33.3333", "333333.3"};
}

class ArcadeTest : public ModeTest<ArcadeScene> {
protected:
    EnergyBall& ball() const { return *scene().getEnergyBall(); }
    TouchBoard& tray() const { return *scene().getTouchBoard(); }
    engine::Vec2 ballPoint() const {
        return scene().getGameLayer()->convertToWorldSpace(ball().getPosition());
    }
    void tapBall() { game.harness.tap(ballPoint()); }

    // Stores a game to resume with that many stars in the ball.
    void storeSave(int score, const std::string& board, const std::string& tray, int stars) {
        ModeTest::storeSave(score, board, tray);
        game.userData().setArcadeStarCount(stars);
    }

    // A tap on a piece in rotation mode turns it; the turn takes 0.1 s.
    void turn(int slot) {
        game.harness.tap(game.slotPoint(slot));
        game.harness.stepSeconds(0.15f);
    }

    // Lets every star of the last clear reach the ball and the fill finish its climb.
    void letStarsArrive() { game.harness.stepSeconds(4.0f); }
};

} // namespace velmora::testing
