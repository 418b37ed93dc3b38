#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "modes/ShapeGenerator.h"

#include <functional>
#include <string>

namespace velmora {

class PlaceBoard;
class Shape;
class TouchBoard;

// A mode scene's dealing and fit test over its board and tray, at the score its score bar shows:
// deals groups of which at least one piece fits, puts the mode's item on a new group, and greys the
// tray pieces that fit nowhere. The modes differ only in the rules they hand over.
class PieceDealer {
public:
    struct GrayFades {
        float toGray = 0;   // seconds of the fade when a piece fits nowhere
        float toColour = 0; // and when it fits again
    };
    // What a mode puts on one block of a freshly dealt group; no factory means nothing.
    struct DealItem {
        std::function<engine::RefPtr<engine::Node>()> create;
        std::string name;
        // Out of 100 draws of randomInt(1, 100), those below this one add nothing.
        int skipBelow = 33;
    };
    struct Rules {
        GrayFades fades;
        DealItem item;
    };
    // What the fit test found.
    struct FitReport {
        bool anyFits = false;
        // The first non-empty slot with the video-bomb type that fits nowhere, -1 for none.
        int unfitVideoBombSlot = -1;
    };

    // Classic: no item; grey over 0.4 s, back to colour over 0.1 s.
    static Rules classicRules();
    // Arcade: a star on two deals in three; grey and colour at once.
    static Rules arcadeRules();
    // Bomb: a bomb on two deals in three; the fades of Classic.
    static Rules bombRules();

    // How the deals of this dealer went: every deal, those whose first group fit nowhere and was
    // drawn again, and those that came to the attempt forced to begin with the single block.
    struct DealCounts {
        int deals = 0;
        int redealt = 0;
        int forced = 0;
    };

    // The current score, which picks the candidate list.
    using ScoreSource = std::function<int()>;

    PieceDealer(PlaceBoard& board, TouchBoard& tray, ScoreSource score, Rules rules);

    // Greys every block of the piece or brings back its colour, over `duration` seconds (0: at once).
    static void setShapeGray(const Shape& shape, bool gray, float duration);

    int getRandomShapeType() const;
    bool isValidType(int type, const ShapeGenerator::Group& group) const;
    // Deals a group of which one piece fits (redealt from `tryCount` on) and puts the item on it; the
    // scene runs the fit test after it.
    void dealNextGroup(int tryCount);
    FitReport checkShapeList() const;

    const DealCounts& getDealCounts() const { return counts_; }

private:
    void addItem();
    int currentScore() const { return score_ ? score_() : 0; }

    PlaceBoard& board_;
    TouchBoard& tray_;
    ScoreSource score_;
    Rules rules_;
    DealCounts counts_;
};

} // namespace velmora
