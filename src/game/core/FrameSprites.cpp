/*
 * Looks pictures up in the shared sprite frame cache; create goes through find and passes a
 * missing frame on as null instead of building a sprite from it.
 */
#include "core/FrameSprites.h"

#include "engine/draw/SpriteFrameCache.h"

namespace velmora::FrameSprites {

engine::SpriteFrame* find(std::string_view frameName) {
    return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
}

engine::RefPtr<engine::Sprite> create(std::string_view frameName) {
    engine::SpriteFrame* frame = find(frameName);
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

} // namespace velmora::FrameSprites
