#include "kiln/armature/BonePose.h"

#include <cmath>

namespace kiln {
namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

AffineTransform BonePose::toTransform() const
{
    float cr = 1, sr = 0;
    if (rotation != 0) {
        cr = std::cos(rotation * kDegToRad);
        sr = std::sin(rotation * kDegToRad);
    }
    // Clockwise with y up, as Node::getNodeToParentAffineTransform.
    return AffineTransform(cr * scaleX, -sr * scaleX, sr * scaleY, cr * scaleY, x, y);
}

BonePose BonePose::lerp(const BonePose& from, const BonePose& to, float t)
{
    BonePose p;
    p.x = from.x + (to.x - from.x) * t;
    p.y = from.y + (to.y - from.y) * t;
    p.scaleX = from.scaleX + (to.scaleX - from.scaleX) * t;
    p.scaleY = from.scaleY + (to.scaleY - from.scaleY) * t;
    p.rotation = from.rotation + (to.rotation - from.rotation) * t;
    p.opacity = from.opacity + (to.opacity - from.opacity) * t;
    return p;
}

BonePose BonePose::fromTransform(const AffineTransform& t)
{
    BonePose p;
    p.x = t.tx;
    p.y = t.ty;
    p.scaleX = std::sqrt(t.a * t.a + t.b * t.b);
    p.rotation = p.scaleX > 0 ? std::atan2(-t.b, t.a) / kDegToRad : 0;
    // The y scale is what is left of the determinant, so a mirror shows as a
    // negative y scale.
    float det = t.a * t.d - t.b * t.c;
    p.scaleY = p.scaleX > 0 ? det / p.scaleX : std::sqrt(t.c * t.c + t.d * t.d);
    return p;
}

}  // namespace kiln
