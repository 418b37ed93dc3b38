#pragma once

#include "engine/base/Math.h"
#include "shell/SimpleButton.h"

#include <string_view>

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace velmora {

// The pieces the forms are built of, each placed around the form's centre. A frame that is not
// registered leaves its piece out (null is returned) and the form goes on without it.
engine::Sprite* addFormSprite(engine::Node& parent, std::string_view frame, engine::Vec2 position);
SimpleButton* addFormButton(engine::Node& parent, std::string_view frame, engine::Vec2 position,
                            SimpleButton::Callback callback);
// A caption on a wide green button, at its centre.
void addButtonCaption(SimpleButton* button, std::string_view frame);

// The large panel of the rating flow's forms: the form background, a dark inner panel stretched to
// 532 x 474 at height `innerY` and the dark lower panel at height `lowerY`.
void addRatePanels(engine::Node& form, float innerY, float lowerY);

} // namespace velmora
