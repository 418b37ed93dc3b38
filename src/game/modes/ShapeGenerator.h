#pragma once

#include <functional>
#include <span>
#include <vector>

namespace velmora {

// The dealing rules shared by every mode: which shape types may be drawn at a score, the rule that a
// group holds at most one large piece, and the redeal of groups that fit nowhere. All randomness is
// randomInt over the C library's rand().
class ShapeGenerator {
public:
    static constexpr int kGroupSize = 3;
    // The attempt whose first piece is the single block, so that it fits wherever a cell is free.
    static constexpr int kForcedSingleTry = 2;
    static constexpr int kSingleBlockType = 0;
    // A slot that still draws a second large piece after this many draws takes the single block.
    static constexpr int kMaxDraws = 10;
    // The only large type Arcade offers the video bomb for.
    static constexpr int kVideoBombType = 18;

    using Group = std::vector<int>;
    using GroupFitTest = std::function<bool(const Group&)>;

    struct DealtGroup {
        Group group;
        int tryCount = 0;
    };

    // The types one draw picks from, each once, at this score: 11 entries up to 500, 14 up to 800,
    // then 0 to 17 and 19 onwards, two more every 200 points, 34 at most.
    static std::span<const int> candidateTypes(int score);
    static int getRandomShapeType(int score);

    // Types 14 to 18.
    static bool isLargeType(int type);
    // False exactly when `type` is large and `group` already holds a large type.
    static bool isValidType(int type, const Group& group);

    // One attempt: three slots filled in order under the one-large-piece rule.
    static Group drawGroup(int tryCount, int score);
    // Attempts from `tryCount` on until a group passes `fits`; the forced attempt therefore ends the
    // redeal wherever one cell is free. A group with the single block that still fits nowhere means
    // there is no free cell at all, where no redeal could ever pass: from the forced attempt on such
    // a group is dealt anyway, and the fit test after the deal finds nothing.
    static DealtGroup dealGroup(int tryCount, int score, const GroupFitTest& fits);
};

} // namespace velmora
