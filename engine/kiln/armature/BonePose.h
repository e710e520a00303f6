#pragma once
#include "kiln/math/AffineTransform.h"

namespace kiln {

// A bone's place relative to its parent (or, as a world record, relative to
// the armature): position in points, scale, rotation in degrees clockwise
// (as for nodes), opacity 0 to 255.
struct BonePose {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    float opacity = 255;

    // translate * rotate * scale, the same order a node uses.
    AffineTransform toTransform() const;
    // The straight blend of every field; t = 0 gives `from`, 1 gives `to`.
    static BonePose lerp(const BonePose& from, const BonePose& to, float t);
    // Reads position, scale and rotation back out of a transform made of
    // translations, turns and scales (a skew left by unequal scales down the
    // chain is folded into the y scale). Opacity is left at 255.
    static BonePose fromTransform(const AffineTransform& t);
};

}  // namespace kiln
