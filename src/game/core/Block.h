#pragma once

#include "core/BlockType.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"

#include <string_view>

namespace velmora {

// One square tile. It lives in exactly one place at a time: the block pool, a piece or the board,
// and is recycled through the pool rather than created or destroyed during play (the pool builds
// every block). It shows one of seven colours or grey and can carry one addition: a star, a bomb or
// the video-bomb marker, children of its addition holder found by name.
class Block : public engine::Node {
public:
    static constexpr std::string_view kStarName = "star";
    static constexpr std::string_view kBombName = "bomb";
    static constexpr std::string_view kVideoBombName = "videoBomb";

    bool init() override;

    // Values outside 1 to 7 and the current type are ignored.
    void setType(int type);
    BlockType getBlockType() const { return blockType_; }

    // Fades between colour and grey after `delay`; a duration of 0 or less switches at once (and
    // ignores the delay). Nothing happens when the block already is in the asked state.
    void setGray(bool gray, float delay, float duration);
    bool isGray() const { return isGray_; }

    // Adds the node to the addition holder, at its origin. Null is ignored.
    void addition(const engine::RefPtr<engine::Node>& node);
    bool hasStar() const;
    bool hasBomb() const;
    bool isVideoBomb() const;

    // The picture that stands for the block in a projection: the video-bomb marker's frame when it
    // carries one, else its colour frame; null when neither picture exists.
    engine::SpriteFrame* getBlockSprite() const;

    // Runs onDie at once for a delay of 0 or less, else once after the delay.
    void die(float delay);
    // Reports the death (MSG_BLOCK_CLEARED, then MSG_STAR_RELEASED or MSG_BOMB_EXPLODED) and goes
    // back to the pool.
    void onDie(float elapsed);
    // Cancels a pending death and goes back to the pool without any message.
    void forceDie();
    // Actions stopped, scale 1, colour shown, grey hidden, additions removed. Position, type and
    // visibility stay.
    void resetState();

    engine::Sprite* getColorSprite() const { return colorSprite_.get(); }
    engine::Sprite* getGraySprite() const { return graySprite_.get(); }
    engine::Node* getAdditionHolder() const { return additionHolder_.get(); }

private:
    void showGray(float delay, float duration);
    void showColour(float delay, float duration);

    bool isGray_ = false;
    BlockType blockType_ = BLOCK_TYPE_FIRST;
    engine::RefPtr<engine::Sprite> graySprite_;
    engine::RefPtr<engine::Sprite> colorSprite_;
    engine::RefPtr<engine::Node> additionHolder_;
};

} // namespace velmora
