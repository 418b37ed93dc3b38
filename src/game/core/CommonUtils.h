#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class CommonUtils {
public:
    // Appends the pieces of `text` between occurrences of `delimiter` to `out`, empty pieces
    // included: "a,,b" gives "a", "", "b" and "" gives one empty piece. `text` grows by the
    // delimiter (pass a copy to keep yours). An empty delimiter gives the whole text as one piece.
    static void split(std::string& text, const std::string& delimiter, std::vector<std::string>& out);

    // Reads a number the forgiving way saved strings need: leading white space skipped, an optional
    // sign, then decimal digits up to the first other character. Text without digits reads as 0;
    // numbers beyond the int range stop at its ends.
    static int toInt(std::string_view text);
};

} // namespace velmora
