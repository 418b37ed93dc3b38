#include "FuzzInput.h"
#include "core/BlockPool.h"
#include "core/ShapeConfig.h"
#include "core/TouchBoard.h"
#include "engine/draw/SpriteFrameCache.h"
#include "engine/platform/FileAccess.h"
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <memory>

namespace {

// The build's catalogue and game atlas, a pool of blocks and a headless director, made once.
struct World {
    World() {
        engine::FileAccess::getInstance().setResourceRoot(VELMORA_RESOURCES);
        harness = std::make_unique<engine::testing::Harness>(engine::Size(720, 1280));
        if (!velmora::ShapeConfig::getInstance()->parse() ||
            !engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("Textures/game-0.plist")) {
            std::abort();
        }
        velmora::BlockPool::getInstance()->initPool(50);
    }
    std::unique_ptr<engine::testing::Harness> harness;
};

} // namespace

// The saved tray string, loaded into a fresh tray; what it then saves must load to the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const engine::RefPtr<velmora::TouchBoard> tray = velmora::TouchBoard::create({230, 228}, 0.4f);
    tray->loadShapesByStr(std::string(fuzzText(data, size)));
    const std::string saved = tray->getSaveStr();
    const engine::RefPtr<velmora::TouchBoard> again = velmora::TouchBoard::create({230, 228}, 0.4f);
    again->loadShapesByStr(saved);
    if (again->getSaveStr() != saved) {
        std::abort();
    }
    return 0;
}
