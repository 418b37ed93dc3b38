#pragma once

#include "Canvas.h"

#include <functional>
#include <string>

namespace assetgen {

// Looks a frame or loading picture up by name; null when there is none.
using FrameLookup = std::function<const Canvas*(const std::string&)>;

// Rough 720 x 1280 compositions of the game's screens from the generated pictures, laid out
// with the positions the game uses, so the pictures can be judged together and at size.
Canvas previewGameScreen(const FrameLookup& frames);
Canvas previewLoadingScreen(const FrameLookup& frames);
Canvas previewHomeScreen(const FrameLookup& frames);
Canvas previewGameOverForm(const FrameLookup& frames);
Canvas previewReviveForm(const FrameLookup& frames);
Canvas previewRateForm(const FrameLookup& frames);

} // namespace assetgen
