#pragma once

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"

namespace velmora {

// The star that rides on a block in Arcade mode. When its block is cleared it flies to the energy
// ball, trailing particles, and reports its arrival with MSG_STAR_COLLECTED.
class GameStar : public engine::Node {
public:
    static constexpr const char* kTrailDefinitions[] = {"Particles/particle_collect_star2.plist",
                                                        "Particles/particle_collect_star1.plist"};

    static engine::RefPtr<GameStar> create();
    bool init() override;

    // Flies to `target` (in the parent's space) along a curve while spinning once, reports the
    // arrival, shrinks away and removes itself. Short flights take 1.1 s, from 600 units on 1.5 s.
    void flyTo(engine::Vec2 target);
    static float flightDuration(engine::Vec2 from, engine::Vec2 to);

    engine::Node* getParticleNode() const { return particleNode_.get(); }
    engine::Sprite* getStarSprite() const { return starSprite_.get(); }

private:
    void addTrail(const char* definition, const char* frameName);
    void onArrive();

    engine::RefPtr<engine::Node> particleNode_;
    engine::RefPtr<engine::Sprite> starSprite_;
};

} // namespace velmora
