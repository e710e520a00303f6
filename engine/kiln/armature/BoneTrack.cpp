/*
 * Answers what a bone looks like, and which display it asks for, at a fractional frame position.
 * The constructor sorts the keyframes once, and both queries rely on that order when they go
 * through keyBefore to find their place. From there poseAt looks forward to the next keyframe,
 * while displayAt walks backward.
 */
#include "kiln/armature/BoneTrack.h"

#include <algorithm>
#include <utility>

namespace kiln {
namespace {
// Frame positions come from sums of float steps; a hair under a whole frame
// still counts as that frame.
constexpr float kFrameTolerance = 1e-4f;
}  // namespace

BoneTrack::BoneTrack(std::string boneName, std::vector<BoneFrame> frames)
    : _boneName(std::move(boneName)), _frames(std::move(frames))
{
    // Stable, so of two keyframes on the same frame the one given later stays later, and keyBefore
    // picks it.
    std::stable_sort(_frames.begin(), _frames.end(),
                     [](const BoneFrame& a, const BoneFrame& b) { return a.frame < b.frame; });
}

int BoneTrack::keyBefore(float position) const
{
    // With the tolerance, position 2.99995 already finds a keyframe at frame 3.
    auto it = std::upper_bound(_frames.begin(), _frames.end(), position + kFrameTolerance,
                               [](float p, const BoneFrame& f) { return p < static_cast<float>(f.frame); });
    return static_cast<int>(it - _frames.begin()) - 1;
}

BonePose BoneTrack::poseAt(float position) const
{
    if (_frames.empty())
        return BonePose();
    int i = keyBefore(position);
    if (i < 0)
        return _frames.front().pose;
    const BoneFrame& from = _frames[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) + 1 >= _frames.size() || !from.tween)
        return from.pose;
    const BoneFrame& to = _frames[static_cast<size_t>(i) + 1];
    float span = static_cast<float>(to.frame - from.frame);
    float t = span > 0 ? (position - static_cast<float>(from.frame)) / span : 0;
    // The tolerance can choose a keyframe slightly ahead of the position, which makes t negative.
    // Between keys at 10 and 20, position 12.5 gives 0.25.
    t = std::min(1.0f, std::max(0.0f, t));
    return BonePose::lerp(from.pose, to.pose, t);
}

bool BoneTrack::displayAt(float position, int& displayIndex) const
{
    int i = keyBefore(position);
    // Before the first keyframe its values hold, as for the pose.
    if (i < 0 && !_frames.empty())
        i = 0;
    // Keyframes that leave the display alone are skipped; if none sets it, displayIndex stays
    // untouched.
    for (; i >= 0; --i) {
        const BoneFrame& f = _frames[static_cast<size_t>(i)];
        if (f.setsDisplay) {
            displayIndex = f.displayIndex;
            return true;
        }
    }
    return false;
}

}  // namespace kiln
