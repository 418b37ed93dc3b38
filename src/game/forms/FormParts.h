#pragma once

#include "engine/base/Math.h"
#include "engine/draw/Label.h"
#include "engine/draw/Sprite.h"
#include "engine/scene/Node.h"
#include "shell/SimpleButton.h"

#include <string>
#include <string_view>

namespace velmora {

// The pieces the forms are built from. Each adds a child to `parent` at `position` (in the parent's
// coordinates) and hands it back without owning it; a piece whose frame or font is missing is left
// out and null is handed back, so that the rest of the form still works.
engine::Sprite* addFormSprite(engine::Node& parent, std::string_view frame, engine::Vec2 position);
engine::Label* addFormLabel(engine::Node& parent, const std::string& font, const std::string& text,
                            engine::Vec2 position, float fontSize);
SimpleButton* addFormButton(engine::Node& parent, std::string_view frame, engine::Vec2 position,
                            SimpleButton::Callback callback);
// A caption on a wide green button, at its centre.
void addButtonCaption(SimpleButton* button, std::string_view frame);

// The panel every end-of-game form stands on: the background, the title picture above the centre,
// and the inset behind the centre made of one half picture and its mirror image.
void addFormPanel(engine::Node& parent, std::string_view titleFrame);

// The large panel of the rating flow's forms: the form background, a dark inner panel stretched to
// 532 x 474 at height `innerY` and the dark lower panel at height `lowerY`.
void addRatePanels(engine::Node& form, float innerY, float lowerY);

} // namespace velmora
