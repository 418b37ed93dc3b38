/*
 * Checks how parseArmatureJson() turns a document into bones, movements, tracks and events, and
 * how a track is sampled between its keys. Faults in the document's header or its bones refuse the
 * whole text, while a broken movement, track, key or event is dropped and the rest is kept. Two
 * tests read a shared data file; the others carry their input inline.
 */
#include "engine/skeletal/ArmatureData.h"

#include "FixtureFiles.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ArmatureData, ReadsBonesMovementsAndEvents) {
    const auto data = parseArmatureJson(testing_fx::readTestData("fx_pop.ExportJson"));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "fx_pop");
    ASSERT_EQ(data->bones.size(), 4u);
    // Parents are stored as indices into the bone list, not as names.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_EQ(data->bones[3].parent, 2);
    EXPECT_TRUE(data->bones[1].additive);
    EXPECT_FLOAT_EQ(data->bones[1].rest.opacity, 200);
    EXPECT_EQ(data->bones[0].frame, "");
    EXPECT_EQ(data->bones[2].rest.position, Vec2(0, 40));

    const MovementData* first = data->findMovement("Animation1");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->loop);
    EXPECT_FLOAT_EQ(first->duration, 90);
    ASSERT_EQ(first->events.size(), 2u);
    EXPECT_EQ(first->events[0].name, "early"); // sorted by frame
    const MovementData* second = data->findMovement("Animation2");
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->loop);
    EXPECT_FLOAT_EQ(second->blendTime, 10);
    EXPECT_FALSE(data->findMovement("Animation3"));
}

TEST(ArmatureData, KeysCarryValuesForwardAndEase) {
    const auto data = parseArmatureJson(testing_fx::readTestData("fx_pop.ExportJson"));
    ASSERT_TRUE(data);
    const BoneTrack& cup = data->findMovement("Animation1")->tracks[0];
    ASSERT_EQ(cup.keys.size(), 3u);
    // The first key takes position from the rest pose, the last keeps the scale of the second.
    EXPECT_EQ(cup.keys[0].pose.position, Vec2(0, 40));
    EXPECT_EQ(cup.keys[2].pose.scale, Vec2(1, 1));
    EXPECT_FLOAT_EQ(cup.keys[1].pose.opacity, 255);

    const float backOutHalf = applyEase(Ease::BackOut, 0.5f);
    // Frame 10 is half-way from the first key to the second and the scale grows from 0 to 1, so
    // the sample equals the curve's own value at 0.5.
    EXPECT_NEAR(cup.sample(10).scale.x, backOutHalf, 1e-5f);
    // Makes sure that the check above could not pass with linear interpolation.
    EXPECT_GT(backOutHalf, 0.5f);
    EXPECT_NEAR(cup.sample(40).position.y, 60, 1e-4f);
    EXPECT_NEAR(cup.sample(40).opacity, 127.5f, 1e-3f);
    // Outside its keys a track holds the first or last pose and does not extrapolate.
    EXPECT_EQ(cup.sample(-5), cup.keys[0].pose);
    EXPECT_EQ(cup.sample(500), cup.keys[2].pose);
}

TEST(ArmatureData, EaseCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The sine values follow from 45 degrees: 1 - cos 45 is 0.2929, sin 45 is 0.7071, and (1 - cos
    // 45) / 2 is 0.1464. Step stays at 0 until t reaches 1.
    const Case cases[] = {{Ease::Linear, 0.25f, 0.25f},       {Ease::SineIn, 0.5f, 0.29289322f},
                          {Ease::SineOut, 0.5f, 0.70710677f}, {Ease::SineInOut, 0.25f, 0.14644662f},
                          {Ease::BackOut, 1.0f, 1.0f},        {Ease::BackOut, 0.0f, 0.0f},
                          {Ease::Step, 0.99f, 0.0f},          {Ease::Step, 1.0f, 1.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    }
    EXPECT_EQ(easeFromName("sineInOut"), Ease::SineInOut);
    EXPECT_FALSE(easeFromName("bounce"));
}

TEST(ArmatureData, RefusesDocumentsThatAreNotArmatures) {
    // After two texts that are not JSON, each document breaks one rule: the format name, the
    // version, the armature's name, the bone list, a parent listed before its child, unique bone
    // names, and a name for every bone.
    const char* refused[] = {
        "",
        "{ not json",
        R"({"format":"other","version":1,"name":"a","bones":[]})",
        R"({"format":"velmora-armature","version":2,"name":"a","bones":[]})",
        R"({"format":"velmora-armature","version":1,"bones":[]})",
        R"({"format":"velmora-armature","version":1,"name":"a"})",
        R"({"format":"velmora-armature","version":1,"name":"a","bones":[{"name":"b","parent":"c"},{"name":"c"}]})",
        R"({"format":"velmora-armature","version":1,"name":"a","bones":[{"name":"b"},{"name":"b"}]})",
        R"({"format":"velmora-armature","version":1,"name":"a","bones":[{"frame":"x.png"}]})",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(parseArmatureJson(text)) << text;
    }
}

TEST(ArmatureData, SkipsBrokenMovementsAndTracks) {
    const auto data = parseArmatureJson(R"({"format":"velmora-armature","version":1,"name":"a",
        "bones":[{"name":"b","rotation":15}],
        "movements":[
          {"name":"noLength"},
          {"name":"zero","duration":0},
          {"name":"ok","duration":10,"tracks":[
              {"bone":"missing","keys":[{"frame":0}]},
              {"bone":"b","keys":[]},
              {"bone":"b","keys":[{"frame":5,"opacity":900},{"frame":0,"rotation":30},{"rotation":99}]}],
           "events":[{"frame":3},{"name":"x"},{"frame":4,"name":"y"}]},
          {"name":"ok","duration":99}]})");
    ASSERT_TRUE(data);
    // A movement needs a duration above zero, and of two with the same name the first wins, which
    // is why the duration below is 10 and not 99.
    ASSERT_EQ(data->movements.size(), 1u);
    const MovementData& ok = data->movements[0];
    EXPECT_FLOAT_EQ(ok.duration, 10);
    // The track for an unknown bone and the one without keys are gone.
    ASSERT_EQ(ok.tracks.size(), 1u);
    // The key without a frame is dropped and the others are sorted, so frame 0 comes before frame
    // 5.
    ASSERT_EQ(ok.tracks[0].keys.size(), 2u);
    EXPECT_FLOAT_EQ(ok.tracks[0].keys[0].pose.rotation, 30);
    // The key at frame 5 gives no rotation and takes 30 from the key before it, not 15 from the
    // rest pose.
    EXPECT_FLOAT_EQ(ok.tracks[0].keys[1].pose.rotation, 30);
    // The opacity of 900 is clamped to 255.
    EXPECT_FLOAT_EQ(ok.tracks[0].keys[1].pose.opacity, 255);
    // An event needs both a frame and a name.
    ASSERT_EQ(ok.events.size(), 1u);
    EXPECT_EQ(ok.events[0].name, "y");
}

} // namespace
} // namespace engine
