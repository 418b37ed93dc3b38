/*
 * Draws groups of three shape types at random and repeats the draw until the caller's fit test
 * accepts one or a forced ending applies. The score selects the list of types, and the slots are
 * filled from it one by one, each checked against the types already in the group. No state is kept
 * here between calls: the attempt number comes in as a parameter and goes back with the dealt
 * group.
 */
#include "modes/ShapeGenerator.h"

#include "core/RandomInt.h"

#include <algorithm>
#include <array>

namespace velmora {
namespace {

constexpr std::array<int, 11> kLowScoreTypes = {0, 4, 7, 8, 9, 10, 11, 13, 14, 17, 18};
constexpr std::array<int, 14> kMiddleScoreTypes = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 13, 14, 17, 18};
// Above 800 the list skips 18 and is cut after its first `top` entries.
constexpr std::array<int, 34> kHighScoreTypes = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                 12, 13, 14, 15, 16, 17, 19, 20, 21, 22, 23, 24,
                                                 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
constexpr int kLowScoreLimit = 500;
constexpr int kMiddleScoreLimit = 800;
constexpr int kHighScoreBaseCount = 20;
constexpr int kScorePerStep = 200;
constexpr int kTypesPerStep = 2;
// 20 + 2 * 7 = 34 is the length of the high-score list, so the cut never runs past its end. Change
// these numbers and the list together.
constexpr int kMaxSteps = 7;

} // namespace

std::span<const int> ShapeGenerator::candidateTypes(int score) {
    if (score <= kLowScoreLimit) {
        return kLowScoreTypes;
    }
    if (score <= kMiddleScoreLimit) {
        return kMiddleScoreTypes;
    }
    // Only whole steps count: 801 to 999 give 20 entries (0 to 17, 19 and 20), 1000 gives 22, and
    // from 2200 on the cap gives all 34.
    const int steps = std::min((score - kMiddleScoreLimit) / kScorePerStep, kMaxSteps);
    const auto count = static_cast<std::size_t>(kHighScoreBaseCount + kTypesPerStep * steps);
    return std::span<const int>(kHighScoreTypes).first(count);
}

int ShapeGenerator::getRandomShapeType(int score) {
    const std::span<const int> types = candidateTypes(score);
    return types[static_cast<std::size_t>(randomInt(0, static_cast<int>(types.size()) - 1))];
}

bool ShapeGenerator::isLargeType(int type) {
    // The unsigned cast lets one comparison check both ends: 13 wraps round to a huge value and
    // fails, 14 gives 0 and 18 gives 4, which pass.
    return static_cast<unsigned>(type - 14) <= 4u;
}

bool ShapeGenerator::isValidType(int type, const Group& group) {
    return !isLargeType(type) || std::none_of(group.begin(), group.end(), isLargeType);
}

ShapeGenerator::Group ShapeGenerator::drawGroup(int tryCount, int score) {
    Group group;
    group.reserve(kGroupSize);
    for (int slot = 0; slot < kGroupSize; ++slot) {
        // Only attempt 2 itself is forced; later attempts draw their first slot freely.
        if (slot == 0 && tryCount == kForcedSingleTry) {
            group.push_back(kSingleBlockType);
            continue;
        }
        int type = getRandomShapeType(score);
        int conflicts = 0;
        while (!isValidType(type, group)) {
            // The first draw counts too. At the tenth rejected type the slot takes the single
            // block, which is not large and so cannot conflict, and this keeps the loop finite.
            if (++conflicts == kMaxDraws) {
                type = kSingleBlockType;
                break;
            }
            type = getRandomShapeType(score);
        }
        group.push_back(type);
    }
    return group;
}

ShapeGenerator::DealtGroup ShapeGenerator::dealGroup(int tryCount, int score, const GroupFitTest& fits) {
    for (;; ++tryCount) {
        Group group = drawGroup(tryCount, score);
        const bool holdsSingleBlock = std::find(group.begin(), group.end(), kSingleBlockType) != group.end();
        // Started at 0, 1 or 2, the loop ends at attempt 2 at the latest, since that group holds
        // the single block. A start above 2 misses the forced attempt and runs until a group fits
        // or happens to draw type 0.
        if (fits(group) || (holdsSingleBlock && tryCount >= kForcedSingleTry)) {
            return {std::move(group), tryCount};
        }
    }
}

} // namespace velmora
