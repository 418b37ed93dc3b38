#pragma once

#include "TextPicture.h"

namespace assetgen {

// Gold headline on a form.
TextStyle titleStyle(double size);
// White caption on a button; the outline takes the button's rim colour.
TextStyle captionStyle(double size, Rgba rim);
// Small light lettering for labels and sentences on dark panels.
TextStyle labelStyle(double size);
// The logo and the praise words.
TextStyle logoStyle(double size);
TextStyle praiseStyle(double size, Rgba top, Rgba bottom, Rgba outline, Rgba glow);

} // namespace assetgen
