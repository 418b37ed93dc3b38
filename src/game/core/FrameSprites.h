#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteFrame.h"

#include <string_view>

namespace velmora {

// Pictures from the loaded atlases, by frame name. A frame that is not loaded gives null, so callers
// leave the picture out.
namespace FrameSprites {

engine::SpriteFrame* find(std::string_view frameName);
engine::RefPtr<engine::Sprite> create(std::string_view frameName);

} // namespace FrameSprites

} // namespace velmora
