#pragma once

#include "core/ClearBlockData.h"
#include "core/ClearLineData.h"
#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureFileHold.h"

#include <string>

namespace velmora {

class GameStar;

// The layer of short feedback effects over a mode scene's board. It stands where the board stands,
// under the same parent, so every position it is given is in board coordinates.
//
// Children by z-order: clear bursts 1, flying stars and bomb explosions 2, the floating score and
// praise word 3, the new-record animation 4. The floating score and praise are made once and
// reused: a new line clear cuts the previous one's animation short. The two skeletal animations
// remove themselves when their movement completes.
class EffectNode : public engine::Node {
public:
    static constexpr int kClearZOrder = 1;
    static constexpr int kFlyZOrder = 2;
    static constexpr int kFloatingZOrder = 3;
    static constexpr int kRecordZOrder = 4;
    static constexpr float kPraiseRise = 54;
    static constexpr float kScoreDelayAfterPraise = 0.3f;
    static constexpr const char* kNewBestFile = "Animations/newbest_game.ExportJson";
    static constexpr const char* kBoomFile = "Animations/boom.ExportJson";
    static constexpr const char* kNewBestArmature = "newbest_game";
    static constexpr const char* kBoomArmature = "boom";
    static constexpr const char* kMovement = "Animation1";

    // Registers the two animation files; the node gives them back when it is destroyed.
    EffectNode();

    // Reads every font and particle definition the effects use (a floating score of any size, the
    // items' particles), so that no effect reads a file during play. Loaded ones cost nothing.
    static void preloadAssets();

    static engine::RefPtr<EffectNode> create();
    bool init() override;

    // A burst in the block's colour where it stood; nothing for a block type without a colour.
    void playClearEffect(const ClearBlockData* data);
    // "+" and the line score rising from the clear's position, with a praise word and its sound
    // from two lines on. Both are kept inside the visible width.
    void playFloatingEffect(const ClearLineData* data);
    void playNewRecordAni();
    // Takes the star over from the block that released it and flies it to `target` (this node's
    // coordinates). Null is ignored.
    void collectStar(GameStar* star, engine::Vec2 target);
    void playBombEffect(engine::Vec2 position);

    // Removes a finished "newbest_game" or "boom" animation; every other event is ignored.
    static void movementCallback(engine::Armature* armature, engine::MovementEventType type,
                                 const std::string& movementName);

    // Clear bursts are drawn emitter kind by emitter kind (see ClearBurstDrawing).
    void visit(engine::DrawQueue& queue, const engine::AffineTransform& parentTransform) override;

    engine::Label* getScoreLabel() const { return scoreLabel_.get(); }
    engine::Sprite* getPraiseSprite() const { return praiseSprite_.get(); }

protected:
    ~EffectNode() override;

private:
    void playArmature(const char* name, engine::Vec2 position, int zOrder);
    void keepInsideVisibleWidth(engine::Node& node) const;

    engine::ArmatureFileHold newBestFile_;
    engine::ArmatureFileHold boomFile_;
    engine::RefPtr<engine::Label> scoreLabel_;
    engine::RefPtr<engine::Sprite> praiseSprite_;
};

} // namespace velmora
