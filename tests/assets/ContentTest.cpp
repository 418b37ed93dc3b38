/*
 * Checks the bitmap fonts, sounds and particle definitions in the resource folder against the
 * names in the asset catalogue. Each test reads its files anew through the shared readers, so the
 * tests hold no common state and can run in any order. Assertions stand where later lines depend
 * on a value, such as a file that was read; the other checks are expectations, so that one run
 * reports as many faulty entries as it can.
 */
#include "AssetCatalog.h"
#include "ResourceReaders.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace velmora::testing {
namespace {

TEST(BitmapFonts, EveryFontHasItsCharactersOnItsPage) {
    for (const FontSet& font : fontSets()) {
        SCOPED_TRACE(font.name);
        auto fnt = readFnt(resources() / "Fonts" / (font.name + ".fnt"));
        ASSERT_TRUE(fnt);
        EXPECT_EQ(fnt->pages, 1);
        EXPECT_GT(fnt->lineHeight, 0);
        EXPECT_GT(fnt->base, 0);
        // The baseline is measured from the top of the line, so it cannot lie below the line's
        // height.
        EXPECT_LE(fnt->base, fnt->lineHeight);
        // The page's file name comes from the font file itself and is looked up beside it.
        auto page = readPng(resources() / "Fonts" / fnt->pageFile);
        ASSERT_TRUE(page) << fnt->pageFile;
        EXPECT_EQ(page->width, fnt->scaleW);
        EXPECT_EQ(page->height, fnt->scaleH);
        for (char ch : font.characters) {
            // A plain char may be signed; without the cast a code above 127 would turn negative
            // and miss its entry in the map.
            const auto it = fnt->chars.find(static_cast<unsigned char>(ch));
            ASSERT_NE(it, fnt->chars.end()) << "missing '" << ch << "'";
            const FontChar& c = it->second;
            EXPECT_GT(c.xadvance, 0) << ch;
            EXPECT_LE(c.x + c.width, page->width) << ch;
            EXPECT_LE(c.y + c.height, page->height) << ch;
            // A space needs an advance to move the pen but has nothing to draw, so its rectangle
            // may be empty.
            if (ch != ' ') {
                EXPECT_GT(c.width, 0) << ch;
                EXPECT_GT(c.height, 0) << ch;
            }
        }
    }
}

TEST(BitmapFonts, FloatingScoresGrowWithExcitement) {
    int previous = 0;
    for (const char* name : {"clear_add_score1", "clear_add_score2", "clear_add_score3"}) {
        auto fnt = readFnt(resources() / "Fonts" / (std::string(name) + ".fnt"));
        ASSERT_TRUE(fnt) << name;
        // Each line height must be strictly larger than the one before: 30, 40, 50 passes and 30,
        // 30, 50 fails. Starting from 0 also requires the first to be positive.
        EXPECT_GT(fnt->lineHeight, previous) << name;
        previous = fnt->lineHeight;
    }
}

TEST(Sounds, EverySoundIsShortCleanMonoVorbis) {
    for (const std::string& name : soundNames()) {
        SCOPED_TRACE(name);
        const auto path = resources() / "Audio" / (name + ".ogg");
        // An Ogg stream begins with these four bytes. A file that cannot be read gives an empty
        // text, which fails here instead of throwing.
        ASSERT_EQ(readText(path).substr(0, 4), "OggS");
        auto sound = readOgg(path);
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->channels, 1);
        EXPECT_TRUE(sound->sampleRate == 44100 || sound->sampleRate == 22050) << sound->sampleRate;
        EXPECT_GE(sound->seconds, 0.05);
        EXPECT_LE(sound->seconds, 1.5);
        // The peak is the largest absolute sample, where 1 is full scale.
        EXPECT_LT(sound->peak, 0.99f) << "clips";
        EXPECT_GT(sound->peak, 0.2f) << "too quiet";
    }
}

// Throws when the key is absent and gives 0 for text that is not a number, so callers rely on the
// key being present.
double number(const std::map<std::string, std::string>& values, const std::string& key) {
    return std::atof(values.at(key).c_str());
}

TEST(Particles, DefinitionsCarryTheEmitterKeysAndKnownPictures) {
    const std::vector<std::string> keys{"maxParticles",
                                        "duration",
                                        "emitterType",
                                        "particleLifespan",
                                        "particleLifespanVariance",
                                        "angle",
                                        "angleVariance",
                                        "speed",
                                        "speedVariance",
                                        "gravityx",
                                        "gravityy",
                                        "radialAcceleration",
                                        "tangentialAcceleration",
                                        "startParticleSize",
                                        "finishParticleSize",
                                        "rotationStart",
                                        "rotationEnd",
                                        "startColorRed",
                                        "startColorGreen",
                                        "startColorBlue",
                                        "startColorAlpha",
                                        "finishColorRed",
                                        "finishColorGreen",
                                        "finishColorBlue",
                                        "finishColorAlpha",
                                        "sourcePositionVariancex",
                                        "sourcePositionVariancey",
                                        "blendFuncSource",
                                        "blendFuncDestination",
                                        "textureFileName",
                                        "maxRadius",
                                        "minRadius",
                                        "rotatePerSecond"};
    // The texture name in a particle file is looked up among the atlas frames, so it must name a
    // packed frame and not a separate picture file.
    const auto frames = allAtlasFrames();
    for (const std::string& file : particleFiles()) {
        SCOPED_TRACE(file);
        const auto values = readPlistScalars(resources() / "Particles" / file);
        // An empty map is how the reader reports a file it could not load.
        ASSERT_FALSE(values.empty());
        for (const std::string& key : keys)
            EXPECT_TRUE(values.count(key)) << key;
        EXPECT_TRUE(frames.count(values.at("textureFileName"))) << values.at("textureFileName");
        EXPECT_GT(number(values, "maxParticles"), 0);
        const double duration = number(values, "duration");
        // A duration of -1 marks an emitter that runs until it is stopped; otherwise it must be a
        // positive time.
        EXPECT_TRUE(duration == -1 || duration > 0);
        const int type = std::atoi(values.at("emitterType").c_str());
        EXPECT_TRUE(type == 0 || type == 1);
    }
}

// A clear burst is stopped and pooled 1.5 s after it starts, so its particles must be gone by then.
TEST(Particles, ClearBurstsEndWithinTheirLifetimeAndShineAdditively) {
    std::vector<std::string> bursts{"particle_fog.plist", "particle_down.plist"};
    for (const std::string& glow : numbered("particle_center_glow_%d.plist", 1, 7))
        bursts.push_back(glow);
    for (const std::string& file : bursts) {
        const auto values = readPlistScalars(resources() / "Particles" / file);
        ASSERT_TRUE(values.count("duration")) << file;
        // The last particle can be born as emission ends and live for the longest lifespan: 0.2 +
        // 0.8 + 0.3 gives 1.3 s, which fits the limit.
        const double end = number(values, "duration") + number(values, "particleLifespan") +
                           number(values, "particleLifespanVariance");
        // Needed beside the sum, because an endless emitter could slip under the limit: -1 + 2 +
        // 0.3 is 1.3.
        EXPECT_GT(number(values, "duration"), 0) << file;
        EXPECT_LE(end, 1.5) << file;
    }
    // The flash and the sparks are light: added to what is under them, never darkening it.
    std::vector<std::string> lights = numbered("particle_center_glow_%d.plist", 1, 7);
    // The fog is held to the time limit above but left out here, as it need not blend additively.
    lights.push_back("particle_down.plist");
    for (const std::string& file : lights)
        EXPECT_EQ(number(readPlistScalars(resources() / "Particles" / file), "blendFuncDestination"), 1)
            << file;
    // These effects have no end of their own, the opposite of the bursts above.
    for (const char* endless : {"boom.plist", "particle_collect_star1.plist", "particle_collect_star2.plist"})
        EXPECT_EQ(number(readPlistScalars(resources() / "Particles" / endless), "duration"), -1) << endless;
}

} // namespace
} // namespace velmora::testing
