/*
 * Makes a small resource directory and matching sprite frames, so a test can tell exactly what an
 * emitter was built from. The constructor writes the files, remembers the old root, switches to
 * the new one and registers the frames; the destructor undoes this. The static helpers supply the
 * numbers both for writing and for checking, so the two can't drift apart.
 */
#pragma once

#include "engine/draw/SpriteFrame.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"
#include "engine/platform/FileAccess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace velmora::testing_effects {

// A resource root of its own with the clear-burst definitions, told apart by their particle counts
// (fog 5, glow of type t 10 + t, sparks 30), and the burst frames registered against one white
// texture, each at its own rectangle (sparks of type t at x = 8 t). Removed with everything in it.
class ClearParticleAssets {
public:
    static constexpr int kFogCount = 5;
    static constexpr int kDownCount = 30;
    // Types 1 to 7 give 11 to 17, clear of the fog's 5 and the sparks' 30.
    static int glowCount(int type) { return 10 + type; }
    // Type 7 starts at x = 56 and ends at 64, the full width of the texture; a further type would
    // need a wider one.
    static engine::Rect downRect(int type) { return {8.0f * static_cast<float>(type), 0, 8, 8}; }

    ClearParticleAssets() {
        // mkdtemp writes the final name over the six X's, so it needs a string it may change. The
        // unique name keeps test processes running side by side apart.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-effects-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(root_ / "Particles");
        writeDefinition("particle_fog.plist", kFogCount);
        for (int type = 1; type <= 7; ++type) {
            writeDefinition("particle_center_glow_" + std::to_string(type) + ".plist", glowCount(type));
        }
        writeDefinition("particle_down.plist", kDownCount);
        // Read before the switch, or the destructor would restore the directory it is about to
        // delete.
        previousRoot_ = engine::FileAccess::getInstance().resourceRoot();
        engine::FileAccess::getInstance().setResourceRoot(root_);
        registerFrames();
    }
    ~ClearParticleAssets() {
        engine::FileAccess::getInstance().setResourceRoot(previousRoot_);
        // Drops the whole cache, so frames a test removed or added don't reach the next one.
        engine::SpriteFrameCache::destroyInstance();
        // With an error code, a failed removal is reported there and not thrown out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(root_, error);
    }
    // A copy would restore the root and delete the directory a second time.
    ClearParticleAssets(const ClearParticleAssets&) = delete;
    ClearParticleAssets& operator=(const ClearParticleAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // Takes the definitions away and leaves the frames, which live in memory, registered.
    void removeFiles() const { std::filesystem::remove_all(root_ / "Particles"); }
    static engine::SpriteFrame* frame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

private:
    void writeDefinition(const std::string& name, int maxParticles) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read. Emission lasts 0.3 s and a particle 0.4 s, so an emitter is done by 0.7 s,
        // well within the 1.5 s life of a burst.
        std::ofstream(root_ / "Particles" / name)
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
            << "<key>maxParticles</key><integer>" << maxParticles << "</integer>"
            << "<key>duration</key><real>0.3</real>"
            << "<key>particleLifespan</key><real>0.4</real>"
            << "<key>speed</key><real>60</real><key>angleVariance</key><real>180</real>"
            << "<key>startParticleSize</key><real>12</real>"
            << "<key>startColorAlpha</key><real>1</real>"
            << "</dict></plist>\n";
    }

    static void registerFrames() {
        engine::Image image;
        image.width = 64;
        image.height = 8;
        // Four bytes per pixel, each 255: opaque white.
        image.pixels.assign(64 * 8 * 4, 255);
        const engine::RefPtr<engine::Texture2D> texture =
            engine::Texture2D::createWithImage(std::move(image));
        auto& cache = engine::SpriteFrameCache::getInstance();
        cache.addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 8, 8}), "particle_fog.png");
        cache.addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 4, 4}), "particle_center_glow.png");
        for (int type = 1; type <= 7; ++type) {
            cache.addSpriteFrame(engine::SpriteFrame::create(texture, downRect(type)),
                                 "particle_down_" + std::to_string(type) + ".png");
        }
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
};

} // namespace velmora::testing_effects
