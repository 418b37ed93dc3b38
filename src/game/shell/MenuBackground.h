#pragma once

#include "engine/base/Math.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace velmora {

// A picture file (not an atlas frame) at the position, added to the parent; null, and nothing added,
// when the file is missing.
engine::Sprite* addPictureFile(engine::Node& parent, const char* file, engine::Vec2 position);

// The menu background the loading and home scenes share: one half-picture and its mirror image
// meeting at the centre, grown to cover screens wider or taller than 9:16; then the logo above it.
void addMenuBackground(engine::Node& scene, engine::Size visible);
void addMenuLogo(engine::Node& scene, engine::Size visible);
// The picture files of the background and the logo.
inline constexpr const char* kMenuBackgroundPicture = "Textures/Loading/game_main_bg.png";
inline constexpr const char* kMenuLogoPicture = "Textures/Loading/game_logo.png";

} // namespace velmora
