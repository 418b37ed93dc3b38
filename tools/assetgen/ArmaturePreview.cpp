/*
 * Draws evenly spaced moments of a movement side by side, for checking by eye. For each cell,
 * filmstrip() turns the sample index into a frame number, poseAt() works out where each bone is at
 * that frame, and drawBone() paints its picture. Bones are painted in the order of the armature's
 * list, so later ones cover earlier ones.
 */
#include "ArmaturePreview.h"

#include "Palette.h"
#include "TextPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

// Opacity is a double here, unlike in Bone and Key, so blending between keys loses no fractions.
struct Pose {
    Vec2 position, scale;
    double rotation = 0;
    double opacity = 255;
};

// Maps progress t from 0 to 1 within a segment onto the share of the change to apply. An unknown
// name falls through to linear.
double eased(const std::string& ease, double t) {
    constexpr double kPi = std::numbers::pi;
    if (ease == "sineIn")
        return 1 - std::cos(t * kPi / 2);
    if (ease == "sineOut")
        return std::sin(t * kPi / 2);
    if (ease == "sineInOut")
        return -(std::cos(kPi * t) - 1) / 2;
    // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so callers
    // must accept values above 1.
    if (ease == "backOut") {
        const double u = t - 1;
        return u * u * (2.70158 * u + 1.70158) + 1;
    }
    // Holds the earlier key for the whole segment; the jump comes when poseAt() moves on to the
    // next one.
    if (ease == "step")
        return 0;
    return t;
}

// The keys of a track with every property filled in from the previous key (or the rest pose).
std::vector<Pose> resolvedKeys(const Bone& bone, const Track& track) {
    // One pose per key, at the same index. With at(0).fade(0) and at(10).move(0, 40), the second
    // pose keeps opacity 0.
    std::vector<Pose> poses;
    Pose current{bone.position, bone.scale, bone.rotation, static_cast<double>(bone.opacity)};
    for (const Key& k : track.keys) {
        if (k.position)
            current.position = *k.position;
        if (k.scale)
            current.scale = *k.scale;
        if (k.rotation)
            current.rotation = *k.rotation;
        if (k.opacity)
            current.opacity = *k.opacity;
        poses.push_back(current);
    }
    return poses;
}

// The first non-empty track naming the bone decides the pose, and later ones for it are ignored.
// Its keys must be in ascending frame order.
Pose poseAt(const Bone& bone, const Movement& movement, double frame) {
    Pose rest{bone.position, bone.scale, bone.rotation, static_cast<double>(bone.opacity)};
    for (const Track& track : movement.tracks) {
        if (track.bone != bone.name || track.keys.empty())
            continue;
        const std::vector<Pose> poses = resolvedKeys(bone, track);
        if (frame <= track.keys.front().frame)
            return poses.front();
        for (std::size_t i = 0; i + 1 < track.keys.size(); ++i) {
            const Key& a = track.keys[i];
            const Key& b = track.keys[i + 1];
            // Earlier segments have been ruled out, so frame is at least a.frame and the divisor
            // below is positive even when two keys share a frame. Between keys at 10 and 20, frame
            // 15 gives t = 0.5 before easing, which is taken from the earlier key.
            if (frame < b.frame) {
                const double t = eased(a.easing, (frame - a.frame) / (b.frame - a.frame));
                auto lerp = [t](double x, double y) { return x + (y - x) * t; };
                const Pose& p = poses[i];
                const Pose& q = poses[i + 1];
                return {{lerp(p.position.x, q.position.x), lerp(p.position.y, q.position.y)},
                        {lerp(p.scale.x, q.scale.x), lerp(p.scale.y, q.scale.y)},
                        lerp(p.rotation, q.rotation),
                        lerp(p.opacity, q.opacity)};
            }
        }
        return poses.back();
    }
    return rest;
}

void drawBone(cairo_t* cr, const Bone& bone, const Pose& pose, const FrameLookup& frames) {
    const Canvas* picture = bone.frame.empty() ? nullptr : frames(bone.frame);
    // A zero scale would give cairo a matrix it cannot invert and put the context into an error
    // state, stopping all later drawing.
    if (!picture || pose.opacity <= 0 || pose.scale.x == 0 || pose.scale.y == 0)
        return;
    cairo_save(cr);
    // Armature space is y up; the canvas is y down.
    cairo_translate(cr, pose.position.x, -pose.position.y);
    // The angle is not negated like y, so positive degrees turn clockwise on the canvas.
    cairo_rotate(cr, pose.rotation * std::numbers::pi / 180);
    cairo_scale(cr, pose.scale.x, pose.scale.y);
    // The offset of half the size puts the picture's centre on the bone's position, so it turns
    // and scales about its middle.
    cairo_set_source_surface(cr, picture->surface(), -picture->width() / 2.0, -picture->height() / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_set_operator(cr, bone.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
    cairo_paint_with_alpha(cr, std::clamp(pose.opacity / 255.0, 0.0, 1.0));
    cairo_restore(cr);
}

} // namespace

Canvas filmstrip(const Armature& armature, const Movement& movement, const FrameLookup& frames, int samples,
                 double scale, int cell) {
    const int label = 22;
    Canvas strip(samples * cell, cell + label);
    cairo_t* cr = strip.cr();
    setSource(cr, rgb(0x1c1646));
    cairo_paint(cr);
    for (int i = 0; i < samples; ++i) {
        // Five samples of a 60-frame movement show frames 0, 15, 30, 45 and 60. The max avoids
        // dividing by zero for a single sample, which shows frame 0.
        const double frame = movement.duration * static_cast<double>(i) / std::max(1, samples - 1);
        cairo_save(cr);
        cairo_rectangle(cr, i * cell + 1, 1, cell - 2, cell - 2);
        cairo_clip(cr);
        setSource(cr, rgb(0x2a2160));
        cairo_paint(cr);
        cairo_translate(cr, i * cell + cell / 2.0, cell / 2.0);
        cairo_scale(cr, scale, scale);
        for (const Bone& bone : armature.bones)
            drawBone(cr, bone, poseAt(bone, movement, frame), frames);
        // Also lifts the clip, without which the label below the cell would not appear.
        cairo_restore(cr);
        const std::string at = "@" + std::to_string(static_cast<int>(std::lround(frame)));
        LayoutPtr text = makeTextLayout(cr, i == 0 ? armature.name + " " + movement.name + " " + at : at, 12);
        cairo_move_to(cr, i * cell + 4, cell + 3);
        setSource(cr, rgb(0xd0c8f0));
        pango_cairo_show_layout(cr, text.get());
    }
    return strip;
}

} // namespace assetgen
