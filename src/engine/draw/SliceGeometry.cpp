/*
 * Works out, in plain numbers and without drawing, which rectangle of a picture lands on which
 * rectangle of a node. nineSlicePieces cuts each axis into three bands and pairs them into up to
 * nine pieces; clipPiece then narrows such a piece to the part of the picture that is stored.
 * progressBarRegion stands apart and works in fractions of a box.
 */
#include "engine/draw/SliceGeometry.h"

#include "engine/draw/SpriteFrame.h"

namespace engine {

namespace {

// Edges of the three bands along one axis: source edges in the picture, target edges once stretched.
struct Bands {
    // Ascending edges: band i runs from entry i to entry i + 1 in both arrays.
    float source[4];
    float target[4];
};

// Borders keep their size unless they exceed the stretched length. With length 10, borders 4 and 4
// and a stretched length of 4, shrink is 0.5, so source edges 0, 4, 6, 10 map to 0, 2, 2, 4 and
// the middle band vanishes.
Bands bands(float length, float lowBorder, float highBorder, float stretchedLength) {
    lowBorder = std::clamp(lowBorder, 0.0f, length);
    // Clamped against what the low border left over, so the source edges cannot cross.
    highBorder = std::clamp(highBorder, 0.0f, length - lowBorder);
    float low = lowBorder;
    float high = highBorder;
    if (low + high > stretchedLength && low + high > 0) {
        const float shrink = stretchedLength / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {{0, lowBorder, length - highBorder, length}, {0, low, stretchedLength - high, stretchedLength}};
}

} // namespace

std::vector<SlicePiece> nineSlicePieces(Size original, const Rect& centre, Size size) {
    std::vector<SlicePiece> pieces;
    if (original.width <= 0 || original.height <= 0 || size.width <= 0 || size.height <= 0) {
        return pieces;
    }
    const bool whole = centre.size.width <= 0 || centre.size.height <= 0;
    const float left = whole ? 0 : centre.minX() * original.width;
    const float right = whole ? 0 : (1 - centre.maxX()) * original.width;
    const float top = whole ? 0 : centre.minY() * original.height;
    const float bottom = whole ? 0 : (1 - centre.maxY()) * original.height;
    const Bands columns = bands(original.width, left, right, size.width);
    // Bottom comes first because rows run upwards, while the centre is measured from the top.
    const Bands rows = bands(original.height, bottom, top, size.height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect region(columns.source[column], rows.source[row],
                              columns.source[column + 1] - columns.source[column],
                              rows.source[row + 1] - rows.source[row]);
            const Rect target(columns.target[column], rows.target[row],
                              columns.target[column + 1] - columns.target[column],
                              rows.target[row + 1] - rows.target[row]);
            // Dropping empty regions also keeps clipPiece from dividing by zero.
            if (region.size.width > 0 && region.size.height > 0 && target.size.width > 0 &&
                target.size.height > 0) {
                pieces.push_back({region, target});
            }
        }
    }
    return pieces;
}

// Needs a piece whose region has area, and an `out` separate from `piece`, as out.region is
// written before piece.region is read again. When false is returned, `out` is untouched.
bool clipPiece(const SlicePiece& piece, const Rect& available, SlicePiece& out) {
    const Rect region = intersection(piece.region, available);
    if (region.size.width <= 0 || region.size.height <= 0) {
        return false;
    }
    const float sx = piece.target.size.width / piece.region.size.width;
    const float sy = piece.target.size.height / piece.region.size.height;
    out.region = region;
    out.target = Rect(piece.target.minX() + (region.minX() - piece.region.minX()) * sx,
                      piece.target.minY() + (region.minY() - piece.region.minY()) * sy,
                      region.size.width * sx, region.size.height * sy);
    return true;
}

Rect progressBarRegion(Vec2 midpoint, Vec2 changeRate, float percentage) {
    const float alpha = std::clamp(percentage, 0.0f, 100.0f) / 100.0f;
    const float rx = std::clamp(changeRate.x, 0.0f, 1.0f);
    const float ry = std::clamp(changeRate.y, 0.0f, 1.0f);
    const float mx = std::clamp(midpoint.x, 0.0f, 1.0f);
    const float my = std::clamp(midpoint.y, 0.0f, 1.0f);
    // The extent goes from 1 - rate at 0 % to 1 at 100 %. Midpoint 0, rate 1 and 30 % give -0.15
    // to 0.15, which slides to 0 to 0.3.
    const float halfW = ((1 - rx) + alpha * rx) / 2;
    const float halfH = ((1 - ry) + alpha * ry) / 2;
    float x0 = mx - halfW;
    float x1 = mx + halfW;
    float y0 = my - halfH;
    float y1 = my + halfH;
    // Keep the shown part inside the box by sliding it back in.
    if (x1 > 1) {
        x0 -= x1 - 1;
        x1 = 1;
    }
    if (x0 < 0) {
        x1 -= x0;
        x0 = 0;
    }
    if (y1 > 1) {
        y0 -= y1 - 1;
        y1 = 1;
    }
    if (y0 < 0) {
        y1 -= y0;
        y0 = 0;
    }
    return Rect(x0, y0, std::min(x1, 1.0f) - x0, std::min(y1, 1.0f) - y0);
}

} // namespace engine
