#pragma once

#include "Armature.h"
#include "ScenePreview.h"

namespace assetgen {

// A strip of `samples` evenly spaced moments of a movement, each drawn in a square cell of
// `cell` pixels around the armature's origin at `scale`, with the frame numbers written under it.
// It evaluates the keys the way the format describes, so the animations can be judged by eye.
Canvas filmstrip(const Armature& armature, const Movement& movement, const FrameLookup& frames, int samples,
                 double scale, int cell);

} // namespace assetgen
