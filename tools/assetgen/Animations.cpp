/*
 * Builds the keyframe data of four effects as plain values: a record banner, an explosion, a
 * game-over trophy and a row of hopping blocks. Each builder lists bones, which carry an image and
 * a setup pose, and then movements, whose tracks refer to those bones by name and set keys at
 * frame numbers. The name strings must therefore agree between the two lists. Bone order also
 * matters, since later bones are drawn over earlier ones. The builders share no state, and
 * allArmatures gathers their results.
 */
#include "Animations.h"

#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// One `scale` serves both axes. Many callers pass a scale or an opacity of 0, so that the bone is
// invisible in its setup pose.
Bone bone(std::string name, std::string frame, Vec2 position = {0, 0}, double scale = 1, int opacity = 255,
          bool additive = false) {
    Bone b;
    b.name = std::move(name);
    b.frame = std::move(frame);
    b.position = position;
    b.scale = {scale, scale};
    b.opacity = opacity;
    b.additive = additive;
    return b;
}

// A flare that pops up, spins a little and vanishes between `start` and `start + length`.
Track twinkle(const std::string& boneName, int start, int length, double peak) {
    // The peak falls at the halfway frame by integer division: start 14 and length 26 give keys at
    // 14, 27 and 40. A length below 2 would put two keys on one frame.
    return {boneName,
            {at(start).size(0).turn(0), at(start + length / 2).size(peak).turn(45).ease("sineIn"),
             at(start + length).size(0).turn(90)}};
}

// Polar to Cartesian, with 0 degrees along +x and 90 along +y: direction(90, 95) is about (0, 95).
Vec2 direction(double degrees, double length) {
    const double a = degrees * std::numbers::pi / 180;
    return {length * std::cos(a), length * std::sin(a)};
}

} // namespace

// The ribbon pops in by frame 16, squashes briefly at 22, holds until 86, then rises 46 units
// while fading out. The flares end at frames 40, 50 and 64, so all are over before it leaves.
Armature newRecordBanner() {
    Armature a;
    a.name = "newbest_game";
    a.bones = {
        bone("rays", "newbest_g.png", {0, 0}, 0, 0, true),
        bone("glow", "ani_glow_gold.png", {0, 0}, 0, 0, true),
        bone("ribbon", "ani_record_ribbon.png", {0, 0}, 0),
        bone("flare1", "ani_flare.png", {-215, 34}, 0, 255, true),
        bone("flare2", "ani_flare.png", {228, -22}, 0, 255, true),
        bone("flare3", "ani_flare.png", {120, 48}, 0, 255, true),
    };
    Movement m;
    m.name = "Animation1";
    m.duration = 110;
    m.tracks = {
        {"rays",
         {at(0).size(0.2).fade(0).turn(0).ease("sineOut"), at(14).size(0.95).fade(190),
          at(80).fade(150).turn(50), at(110).size(1.15).fade(0).turn(70)}},
        {"glow",
         {at(0).size(0.3).fade(0).ease("sineOut"), at(10).size(3.4).fade(230), at(34).size(2.8).fade(150),
          at(110).size(2.6).fade(0)}},
        {"ribbon",
         {at(0).size(0).fade(255).move(0, 0).ease("backOut"), at(16).size(1), at(22).size(1.05, 0.96),
          at(28).size(1), at(86).size(1).move(0, 0).ease("sineIn"), at(110).size(0.9).move(0, 46).fade(0)}},
        twinkle("flare1", 14, 26, 1.0),
        twinkle("flare2", 24, 26, 0.9),
        twinkle("flare3", 40, 24, 0.7),
    };
    a.movements = {m};
    return a;
}

Armature bombExplosion() {
    Armature a;
    a.name = "boom";
    Movement m;
    m.name = "Animation1";
    m.duration = 42;
    // Smoke first (drawn under everything), then sparks, the ring and the flash on top.
    for (int i = 0; i < 5; ++i) {
        const std::string name = "smoke" + std::to_string(i + 1);
        // Five puffs 72 degrees apart, at 18, 90, 162, 234 and 306, spread evenly. The key at
        // frame 40 adds 20 to y, so the second puff ends near (0, 115) rather than (0, 95).
        const double angle = 18 + i * 72;
        const Vec2 end = direction(angle, 95);
        a.bones.push_back(bone(name, "ani_smoke.png", {0, 0}, 0.3, 0));
        m.tracks.push_back({name,
                            {at(0).move(0, 0).size(0.35).fade(0).turn(0).ease("sineOut"), at(5).fade(210),
                             at(40).move(end.x, end.y + 20).size(1.7).fade(0).turn(i % 2 ? 40 : -40)}});
    }
    for (int i = 0; i < 8; ++i) {
        const std::string name = "spark" + std::to_string(i + 1);
        const double angle = i * 45 + 10;
        // The angles run from 10 to 325 in steps of 45, and the reach alternates between 185 for
        // even `i` and 150 for odd, which gives a jagged burst instead of a circle.
        const Vec2 end = direction(angle, i % 2 ? 150 : 185);
        a.bones.push_back(bone(name, "particle_bomb.png", {0, 0}, 1.4, 255, true));
        m.tracks.push_back({name,
                            {at(0).move(0, 0).size(1.6).fade(255).ease("sineOut"),
                             at(24).move(end.x, end.y).size(0.3).fade(0)}});
    }
    // Pushed after both loops so that these lie over the smoke and sparks; the core comes last and
    // covers the flash. They are gone by frames 22, 26 and 18, leaving the smoke to fade alone
    // until 40.
    a.bones.push_back(bone("ring", "ani_shock_ring.png", {0, 0}, 0.1, 255, true));
    a.bones.push_back(bone("flash", "ani_flash.png", {0, 0}, 0.2, 255, true));
    a.bones.push_back(bone("core", "ani_flare.png", {0, 0}, 0.5, 255, true));
    m.tracks.push_back({"ring", {at(0).size(0.15).fade(255).ease("sineOut"), at(22).size(2.3).fade(0)}});
    m.tracks.push_back(
        {"flash",
         {at(0).size(0.3).fade(255).ease("sineOut"), at(6).size(1.7).fade(255), at(26).size(2.1).fade(0)}});
    m.tracks.push_back(
        {"core",
         {at(0).size(0.6).turn(0).ease("sineOut"), at(5).size(2.4).turn(20), at(18).size(0).turn(60)}});
    a.movements = {m};
    return a;
}

// Two movements share one set of bones: an entrance, and a loop to follow it. The glow, rays,
// trophy and ribbon end the first in the pose that opens the second, for example the glow at (0,
// 80), size 1.6, opacity 140. Change such a value in both, or the picture jumps at the handover.
Armature gameOverNewBest() {
    Armature a;
    a.name = "newbest_jiesuan";
    // Where the trophy comes to rest: the same place and size as on the ordinary game-over form.
    const Vec2 rest{0, 78};
    a.bones = {
        bone("glow", "ani_glow_gold.png", {0, 120}, 0, 0, true),
        bone("rays", "newbest_g.png", {0, 120}, 0, 0, true),
        bone("trophy", "newbest_jiangbei.png", {0, 120}, 0),
        bone("ribbon", "ani_newbest_ribbon.png", {0, -60}, 0),
        bone("flare1", "ani_flare.png", {-70, 150}, 0, 255, true),
        bone("flare2", "ani_flare.png", {80, 120}, 0, 255, true),
        bone("flare3", "ani_flare.png", {-40, 40}, 0, 255, true),
        bone("flare4", "ani_flare.png", {55, 170}, 0, 255, true),
    };

    // Everything appears large, then from frame 50 to 66 the trophy and ribbon shrink into their
    // final places together. flare4 has no track here; its setup scale of 0 keeps it unseen.
    Movement intro;
    intro.name = "Animation1";
    intro.duration = 70;
    intro.tracks = {
        {"glow",
         {at(0).move(0, 120).size(0).fade(0).ease("sineOut"), at(10).size(4.2).fade(255),
          at(40).size(3.2).fade(190), at(66).move(0, 80).size(1.6).fade(140)}},
        {"rays",
         {at(0).move(0, 120).size(0).fade(0).turn(0).ease("sineOut"), at(18).size(1.3).fade(255),
          at(50).turn(60).ease("sineInOut"), at(66).move(0, 80).size(0.65).turn(90)}},
        {"trophy",
         {at(0).move(0, 120).size(0).ease("backOut"), at(18).size(0.95),
          at(50).move(0, 120).size(0.95).ease("sineInOut"), at(66).move(rest.x, rest.y).size(0.35)}},
        {"ribbon",
         {at(0).move(0, -60).size(0), at(24).size(0).ease("backOut"), at(36).size(1.15),
          at(50).move(0, -60).size(1.15).ease("sineInOut"), at(66).move(0, 10).size(0.5)}},
        twinkle("flare1", 20, 24, 1.0),
        twinkle("flare2", 30, 24, 0.8),
        twinkle("flare3", 42, 22, 0.7),
    };
    // Fires at frame 62, four frames before the trophy and ribbon reach their resting places.
    intro.events = {{62, "tanchu"}};

    Movement idle;
    idle.name = "Animation2";
    idle.duration = 96;
    // The first and last keys of each track must look alike for the wrap to be invisible. The
    // rays' 180 degrees are exactly seven ray spacings, and the flares all finish by frame 90,
    // inside the 96.
    idle.loop = true;
    // Fourteen rays repeat every 360/14 degrees, so half a turn per loop wraps seamlessly.
    idle.tracks = {
        {"glow",
         {at(0).move(0, 80).size(1.6).fade(140).ease("sineInOut"),
          at(48).size(1.75).fade(200).ease("sineInOut"), at(96).size(1.6).fade(140)}},
        {"rays", {at(0).move(0, 80).size(0.65).fade(255).turn(90), at(96).turn(270)}},
        {"trophy",
         {at(0).move(rest.x, rest.y).size(0.35).ease("sineInOut"),
          at(48).move(rest.x, rest.y + 5).ease("sineInOut"), at(96).move(rest.x, rest.y)}},
        {"ribbon",
         {at(0).move(0, 10).size(0.5).ease("sineInOut"), at(48).size(0.53).ease("sineInOut"),
          at(96).size(0.5)}},
        twinkle("flare1", 6, 30, 0.6),
        twinkle("flare2", 38, 30, 0.5),
        twinkle("flare3", 62, 28, 0.45),
        twinkle("flare4", 20, 30, 0.55),
    };
    a.movements = {intro, idle};
    return a;
}

Armature tumblingBlocks() {
    Armature a;
    a.name = "ani_jiesuan_block";
    Movement m;
    m.name = "Animation1";
    m.duration = 120;
    m.loop = true;
    // One image number per block; the loops's five passes index this array, so the two counts must
    // change together.
    const int types[] = {1, 3, 4, 5, 7};
    for (int i = 0; i < 5; ++i) {
        const std::string name = "block" + std::to_string(i + 1);
        const double x = -180 + i * 90, y = -28;
        a.bones.push_back(bone(name, "game_block_" + std::to_string(types[i]) + ".png", {x, y}, 0.8));
        // Each block in turn hops, turns over once and lands with a little squash; the wave
        // runs left to right and the loop ends with every block back at rest.
        const int t = 8 + i * 16;
        // `t` is 8, 24, 40, 56 and 72, so each block starts as the one before it reaches its top
        // at t + 16. The last block settles at 72 + 38 = 110, before the closing key at 120; a
        // sixth would settle at 126, past it. Ending at 360 degrees looks the same as starting at
        // 0.
        m.tracks.push_back(
            {name,
             {at(0).move(x, y).size(0.8).turn(0), at(t).move(x, y).size(0.8).turn(0).ease("sineOut"),
              at(t + 4).size(0.88, 0.72).ease("sineOut"),
              at(t + 16).move(x, y + 62).size(0.8).turn(180).ease("sineIn"),
              at(t + 28).move(x, y).turn(360).ease("sineOut"), at(t + 32).size(0.9, 0.7).ease("sineOut"),
              at(t + 38).size(0.8).turn(360), at(120).move(x, y).size(0.8).turn(360)}});
        // The spark sits 8 units above the top of the hop and peaks at t + 18, two frames after
        // the block gets there.
        a.bones.push_back(bone("spark" + std::to_string(i + 1), "ani_flare.png", {x, y + 70}, 0, 255, true));
        m.tracks.push_back(twinkle("spark" + std::to_string(i + 1), t + 10, 16, 0.5));
    }
    a.movements = {m};
    return a;
}

// Builds every armature afresh on each call, so the caller owns the result.
std::vector<Armature> allArmatures() {
    return {newRecordBanner(), bombExplosion(), gameOverNewBest(), tumblingBlocks()};
}

} // namespace assetgen
