#pragma once

namespace velmora {

// Which mode a tutorial script belongs to; the numbers are the mode numbers.
enum GuideType : int {
    GUIDE_TYPE_CLASSIC = 1,
    GUIDE_TYPE_ARCADE = 2,
    GUIDE_TYPE_BOMB = 3,
};

} // namespace velmora
