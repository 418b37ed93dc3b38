/*
 * Checks the exported animation documents as data, without playing them. One test goes through the
 * catalogue's names and verifies structure: bones, frame references, key order and event times.
 * The other pins down what particular animations must do, such as looping or sending an event.
 * Both parse the file anew through the same loader and find movements by name, so neither depends
 * on the other having run.
 */
#include "AssetCatalog.h"
#include "ResourceReaders.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <set>

namespace velmora::testing {
namespace {

// A parse failure is not reported here: the document is then left null, so callers must check it
// before reading members.
rapidjson::Document load(const std::string& name) {
    rapidjson::Document doc;
    doc.Parse(readText(resources() / "Animations" / (name + ".ExportJson")).c_str());
    return doc;
}

// The result points into `doc` and is valid only while that document lives. Null means no movement
// has the name.
const rapidjson::Value* movement(const rapidjson::Document& doc, const char* name) {
    for (const auto& m : doc["movements"].GetArray())
        if (m["name"].GetString() == std::string(name))
            return &m;
    return nullptr;
}

TEST(Animations, DocumentsAreWellFormedAndShowAtlasFrames) {
    const auto frames = allAtlasFrames();
    const std::set<std::string> eases{"linear", "sineIn", "sineOut", "sineInOut", "backOut", "step"};
    for (const std::string& name : animationNames()) {
        SCOPED_TRACE(name);
        const rapidjson::Document doc = load(name);
        // These two must stop the test, because looking up a member of something that is not an
        // object trips a RapidJSON assertion. The remaining names are then not checked.
        ASSERT_FALSE(doc.HasParseError());
        ASSERT_TRUE(doc.IsObject());
        EXPECT_STREQ(doc["format"].GetString(), "velmora-armature");
        EXPECT_EQ(doc["version"].GetInt(), 1);
        EXPECT_EQ(doc["name"].GetString(), name);
        EXPECT_GT(doc["frameRate"].GetDouble(), 0);

        std::set<std::string> bones;
        for (const auto& bone : doc["bones"].GetArray()) {
            const std::string boneName = bone["name"].GetString();
            if (bone.HasMember("parent")) {
                // The set holds only the bones read so far, so a parent must be listed before its
                // children, and a bone cannot be its own parent.
                EXPECT_TRUE(bones.count(bone["parent"].GetString())) << boneName << " has an unknown parent";
            }
            if (bone.HasMember("frame")) {
                EXPECT_TRUE(frames.count(bone["frame"].GetString())) << bone["frame"].GetString();
            }
            EXPECT_TRUE(bones.insert(boneName).second) << boneName << " twice";
        }
        ASSERT_FALSE(bones.empty());
        ASSERT_NE(movement(doc, "Animation1"), nullptr);
        for (const auto& m : doc["movements"].GetArray()) {
            const int duration = m["duration"].GetInt();
            EXPECT_GT(duration, 0);
            for (const auto& track : m["tracks"].GetArray()) {
                EXPECT_TRUE(bones.count(track["bone"].GetString())) << track["bone"].GetString();
                // Starting at -1 allows a first key on frame 0. The comparison is strict, so keys
                // at 0, 5, 5 fail on the third.
                int last = -1;
                for (const auto& key : track["keys"].GetArray()) {
                    const int frame = key["frame"].GetInt();
                    EXPECT_GT(frame, last) << "keys out of order on " << track["bone"].GetString();
                    // A key may sit exactly on the closing frame.
                    EXPECT_LE(frame, duration);
                    last = frame;
                    if (key.HasMember("ease")) {
                        EXPECT_TRUE(eases.count(key["ease"].GetString())) << key["ease"].GetString();
                    }
                    if (key.HasMember("opacity")) {
                        EXPECT_GE(key["opacity"].GetInt(), 0);
                        EXPECT_LE(key["opacity"].GetInt(), 255);
                    }
                }
            }
            // Read without a HasMember test, so a movement needs an events array even when it has
            // no events.
            for (const auto& event : m["events"].GetArray()) {
                EXPECT_GE(event["frame"].GetInt(), 0);
                EXPECT_LE(event["frame"].GetInt(), duration);
            }
        }
    }
}

TEST(Animations, MovementsPlayAsTheGameExpects) {
    // The one-shot animations remove themselves on completion, so they must not loop.
    for (const char* once : {"newbest_game", "boom"}) {
        const rapidjson::Document doc = load(once);
        ASSERT_TRUE(doc.IsObject()) << once;
        const rapidjson::Value* m = movement(doc, "Animation1");
        ASSERT_NE(m, nullptr) << once;
        // A missing loop member counts as not looping here, whereas the newbest_jiesuan and
        // ani_jiesuan_block checks below require it to be present.
        EXPECT_FALSE(m->HasMember("loop") && (*m)["loop"].GetBool()) << once;
    }
    const rapidjson::Document best = load("newbest_jiesuan");
    ASSERT_TRUE(best.IsObject());
    const rapidjson::Value* intro = movement(best, "Animation1");
    const rapidjson::Value* idle = movement(best, "Animation2");
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(idle, nullptr);
    EXPECT_FALSE((*intro)["loop"].GetBool());
    EXPECT_TRUE((*idle)["loop"].GetBool());
    int tanchu = 0;
    for (const auto& event : (*intro)["events"].GetArray())
        if (event["name"].GetString() == std::string("tanchu")) {
            ++tanchu;
            // Stricter than the general check, which lets an event fall on the last frame: with a
            // duration of 30, frame 30 passes there and fails here.
            EXPECT_LT(event["frame"].GetInt(), (*intro)["duration"].GetInt());
        }
    // Exactly one: a missing event and a repeated one both fail.
    EXPECT_EQ(tanchu, 1);

    const rapidjson::Document blocks = load("ani_jiesuan_block");
    ASSERT_TRUE(blocks.IsObject());
    const rapidjson::Value* tumble = movement(blocks, "Animation1");
    ASSERT_NE(tumble, nullptr);
    // Here Animation1 itself must loop, unlike in newbest_jiesuan, where it plays once and
    // Animation2 loops.
    EXPECT_TRUE((*tumble)["loop"].GetBool());
}

} // namespace
} // namespace velmora::testing
