#pragma once

#include "engine/base/RefPtr.h"
#include "engine/draw/PropertyList.h"
#include "engine/draw/SpriteFrame.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct NamedFrame {
    std::string name;
    RefPtr<SpriteFrame> frame;
};

// The frames of an atlas frame list (the common packer property list, formats 0 to 3) cut from
// `texture`. Entries that are malformed or reach outside the texture are left out.
std::vector<NamedFrame> parseFrameList(const PropertyList& document, const RefPtr<Texture2D>& texture);

// The texture file named by the list's metadata, or an empty string.
std::string frameListTextureName(const PropertyList& document);

// All numbers in a packer string such as "{{2,4},{30,20}}", in order.
std::vector<float> numbersIn(std::string_view text);

} // namespace engine
