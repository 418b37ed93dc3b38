// CPU cost of one frame at the game's busiest effects moment: 24 clear bursts of three emitters each
// running at once, and two skeletal animations, stepped and drawn with the null renderer.
#include "engine/draw/NullRenderer.h"
#include "engine/draw/PropertyList.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/draw/Texture2D.h"
#include "engine/draw/TextureCache.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileAccess.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeletal/Armature.h"
#include "engine/skeletal/ArmatureDataStore.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using namespace engine;

constexpr int kBursts = 24;
constexpr int kBurstFrames = 90; // a burst gives itself back to the pool 1.5 s after it starts

RefPtr<Texture2D> whiteTexture() {
    Image image;
    image.width = 32;
    image.height = 32;
    image.pixels.assign(32 * 32 * 4, 255);
    return Texture2D::createWithImage(std::move(image));
}

// Stand-ins shaped like the game's fog, glow and falling sparks, for a build without generated assets.
// `full` keeps every emitter at its particle count: an upper bound whatever the real definitions say.
ParticleDefinition standIn(int kind, bool full) {
    ParticleDefinition def;
    // Emission for 0.15 s plus the longest spark life of 1.3 s ends at 1.45 s, just inside the 1.5
    // s burst life, so a burst has faded before it restarts.
    def.duration = full ? ParticleDefinition::kEndless : 0.15f;
    def.angleVariance = 180;
    def.startSize = 40;
    def.startSizeVariance = 10;
    def.finishSize = 10;
    def.finishColor = {1, 1, 1, 0};
    def.sourcePositionVariance = {20, 20};
    def.blend = {0x302, 1};
    if (kind == 0) { // fog
        def.maxParticles = 20;
        def.lifespan = 0.8f;
        def.speed = 30;
    } else if (kind == 1) { // glow
        def.maxParticles = 30;
        def.lifespan = 0.6f;
        def.speed = 60;
        def.radialAcceleration = -40;
    } else { // sparks
        def.maxParticles = 40;
        def.lifespan = 1.0f;
        def.lifespanVariance = 0.3f;
        def.speed = 220;
        def.speedVariance = 80;
        def.gravity = {0, -600};
        def.startSize = 14;
    }
    return def;
}

RefPtr<ParticleSystem> emitter(const char* assetPath, int kind, bool full, bool& fromAssets) {
    const std::optional<PropertyList> document =
        full ? std::nullopt : PropertyList::parse(FileAccess::getInstance().readText(assetPath));
    RefPtr<ParticleSystem> system;
    if (document) {
        system = ParticleSystem::createWithDictionary(*document);
    }
    fromAssets = fromAssets && system;
    return system ? system : ParticleSystem::createWithDefinition(standIn(kind, full));
}

// A small armature of eight bones on one looping movement with frame events, written to a
// temporary file so that it goes through the store like the game's files.
std::string standInArmatureFile() {
    std::ostringstream json;
    // The names here are tied to the fixture: it creates the armature as bench_fx, plays
    // Animation1 and registers the frame bench_part.png.
    json << R"({"format":"velmora-armature","version":1,"name":"bench_fx","bones":[{"name":"root"})";
    for (int i = 0; i < 7; ++i) {
        json << R"(,{"name":"b)" << i << R"(","parent":"root","frame":"bench_part.png","position":[)"
             << i * 10 << ",0]}";
    }
    json << R"(],"movements":[{"name":"Animation1","duration":60,"loop":true,"tracks":[)";
    for (int i = 0; i < 7; ++i) {
        // Each bone grows from nothing to full size by frame 20, then rises 80 and fades out by
        // frame 60, the movement's duration. The comma goes before every track but the first, as
        // JSON allows no trailing one.
        json
            << (i ? "," : "") << R"({"bone":"b)" << i
            << R"(","keys":[{"frame":0,"scale":[0,0],"ease":"backOut"},{"frame":20,"scale":[1,1],"rotation":45},)"
            << R"({"frame":60,"opacity":0,"position":[0,80]}]})";
    }
    json << R"(],"events":[{"frame":30,"name":"tanchu"}]}]})";
    const auto path = std::filesystem::temp_directory_path() / "velmora_bench_fx.ExportJson";
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned and read.
    std::ofstream(path) << json.str();
    return path.string();
}

// The game's armatures draw frames of its atlases; without them every bone draws nothing.
bool addGameAtlases() {
    bool all = true;
    for (const char* atlas : {"common-0", "common-1", "game-0", "game-1", "game-2"}) {
        const std::string base = std::string("Textures/") + atlas;
        // The call stands before `&& all`, so the remaining atlases are still registered after one
        // has failed; the other way round, the first failure would skip them.
        all = SpriteFrameCache::getInstance().addSpriteFramesWithFile(base + ".plist", base + ".png") && all;
    }
    return all;
}

class EffectsFixture {
public:
    EffectsFixture(bool withBursts, bool withArmatures, bool fullBursts = false) : full_(fullBursts) {
        FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
        harness_.director().setRenderer(&renderer_);
        harness_.runScene(scene_);
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(texture_),
                                                       "bench_part.png");
        if (withBursts) {
            addBursts();
        }
        if (withArmatures) {
            addArmatures();
        }
    }
    // Without this the next benchmark would find the frames, textures and armature data of this
    // one already loaded.
    ~EffectsFixture() {
        ArmatureDataStore::destroyInstance();
        SpriteFrameCache::destroyInstance();
        TextureCache::destroyInstance();
    }

    void frame() {
        // The first call starts the bursts at frame 0, then they restart together at 90, 180 and
        // so on. The restart precedes the step, so the same frame already advances the new burst.
        if (!bursts_.empty() && frame_ % kBurstFrames == 0) {
            for (const RefPtr<ParticleSystem>& system : emitters_) {
                system->resetSystem();
            }
        }
        ++frame_;
        harness_.step();
    }

    std::size_t liveParticles() const {
        std::size_t count = 0;
        for (const RefPtr<ParticleSystem>& system : emitters_) {
            count += system->getParticleCount();
        }
        return count;
    }
    int drawCalls() const { return renderer_.drawCallsLastFrame(); }
    bool fromAssets() const { return fromAssets_ && !full_; }

private:
    void addBursts() {
        // The order must match the `kind` numbers of standIn: fog, glow, sparks.
        const char* files[] = {"Particles/particle_fog.plist", "Particles/particle_center_glow_1.plist",
                               "Particles/particle_down.plist"};
        for (int i = 0; i < kBursts; ++i) {
            RefPtr<Node> burst = Node::create();
            // Rows of eight, 82 apart: burst 10 is column 2, row 1, at (244, 482).
            burst->setPosition(80.0f + 82.0f * static_cast<float>(i % 8),
                               400.0f + 82.0f * static_cast<float>(i / 8));
            for (int kind = 0; kind < 3; ++kind) {
                RefPtr<ParticleSystem> system = emitter(files[kind], kind, full_, fromAssets_);
                system->setTextureWithRect(texture_.get(), Rect(0, 0, 32, 32));
                // Seeds run from 1 to 72 without repeats, so emitters differ from each other but a
                // run can be repeated.
                system->setRandomSeed(static_cast<std::uint64_t>(i * 3 + kind + 1));
                burst->addChild(system);
                emitters_.push_back(system);
            }
            scene_->addChild(burst, 1);
            bursts_.push_back(burst);
        }
    }

    void addArmatures() {
        ArmatureDataStore& store = ArmatureDataStore::getInstance();
        const bool game = store.addArmatureFile("Animations/newbest_game.ExportJson") &&
                          store.addArmatureFile("Animations/boom.ExportJson") && addGameAtlases();
        fromAssets_ = fromAssets_ && game;
        if (!game) {
            store.addArmatureFile(standInArmatureFile());
        }
        // Two armatures are made in either case; without the assets both are instances of
        // bench_fx.
        for (const char* name : {"newbest_game", "boom"}) {
            RefPtr<Armature> armature = Armature::create(game ? name : "bench_fx");
            // The game's movements end; restart them so that every measured frame animates.
            armature->setMovementEventCallback(
                [](Armature* self, MovementEventType type, const std::string& movement) {
                    if (type == MovementEventType::Complete) {
                        self->play(movement);
                    }
                });
            armature->setFrameEventCallback([](Armature*, const std::string&, const std::string&, int) {});
            armature->play("Animation1");
            armature->setPosition(360, 640);
            scene_->addChild(armature, 4);
        }
    }

    testing::Harness harness_;
    NullRenderer renderer_;
    RefPtr<Scene> scene_ = Scene::create();
    RefPtr<Texture2D> texture_ = whiteTexture();
    std::vector<RefPtr<Node>> bursts_;
    std::vector<RefPtr<ParticleSystem>> emitters_;
    bool full_ = false;
    // Starts true and is only combined with `&&`, so it stays true when everything requested came
    // from assets.
    bool fromAssets_ = true;
    std::uint64_t frame_ = 0;
};

// The fixture is built before the loop, which keeps loading out of the timing. The particle and
// draw call counts are read inside it, after each step.
void runFrames(benchmark::State& state, bool bursts, bool armatures, bool full = false) {
    EffectsFixture fixture(bursts, armatures, full);
    double particles = 0;
    double drawCalls = 0;
    for (auto _ : state) {
        fixture.frame();
        particles += static_cast<double>(fixture.liveParticles());
        drawCalls += fixture.drawCalls();
    }
    // kAvgIterations divides the sum by the iterations: 180,000 particles summed over 3,600 frames
    // are reported as 50.
    state.counters["particles"] = benchmark::Counter(particles, benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.SetLabel(full                   ? "every emitter full"
                   : fixture.fromAssets() ? "game assets"
                                          : "stand-in definitions");
}

// Frames are averaged over whole burst lives (start, peak and fade alike).
void BM_ClearBurstsFrame(benchmark::State& state) {
    runFrames(state, true, false);
}
void BM_ArmaturesFrame(benchmark::State& state) {
    runFrames(state, false, true);
}
void BM_BusiestEffectsFrame(benchmark::State& state) {
    runFrames(state, true, true);
}

// The fixed 3,600 frames are exactly 40 burst lives. A count chosen by running time could stop
// partway through a burst and weight its start more than its fade.
BENCHMARK(BM_ClearBurstsFrame)->Iterations(kBurstFrames * 40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArmaturesFrame)->Iterations(kBurstFrames * 40)->Unit(benchmark::kMicrosecond);
void BM_BusiestEffectsFrameAllFull(benchmark::State& state) {
    runFrames(state, true, true, true);
}

BENCHMARK(BM_BusiestEffectsFrame)->Iterations(kBurstFrames * 40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusiestEffectsFrameAllFull)->Iterations(kBurstFrames * 40)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
