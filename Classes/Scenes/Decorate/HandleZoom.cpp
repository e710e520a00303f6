/*
 * Works out a decoration's scale and rotation from one drag position in a single stateless call.
 * The caller passes the rotation held when the touch began, so each move is computed afresh and
 * nothing accumulates.
 */
#include "Scenes/Decorate/HandleZoom.h"

#include <cmath>

#include "kiln/base/Log.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Node.h"

using namespace kiln;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kSmallest = 0.5f, kSmallSnap = 0.55f;
constexpr float kLargest = 1.5f, kLargeSnap = 1.45f;

}  // namespace

float HandleZoom::apply(Node* decoration, const Vec2& centre, float baseDistance, const Touch* touch,
                        float startRotation, std::initializer_list<Node*> handles)
{
    const Vec2 location = touch->getLocation();
    const float distance = location.distance(centre);
    // Needs a non-zero baseDistance. With a base of 100, a finger 120 away gives 1.2; at 40 away,
    // 0.4 becomes 0.55.
    const float scaleBefore = distance / baseDistance;
    float scale = scaleBefore;
    decoration->setScale(scale);
    if (scale < kSmallest) {
        scale = kSmallSnap;
        decoration->setScale(scale);
    } else if (scale >= kLargest) {
        scale = kLargeSnap;
        decoration->setScale(scale);
    } else {
        // Counter-clockwise positive; the node's rotation is clockwise.
        const Vec2 from = touch->getStartLocation() - centre;
        const Vec2 to = location - centre;
        // A finger going from right of the centre to straight above it turns +90 degrees, so a
        // startRotation of 0 becomes -90.
        decoration->setRotation(startRotation - std::atan2(from.cross(to), from.dot(to)) * kDegreesPerRadian);
    }
    for (Node* handle : handles)
        handle->setScale(1 / scale);
    log(" po %f, po%f,  getPositionX %f, getPositionY%f, distance %f m_ScaleB %f m_ScaleA %f", location.x, location.y,
        centre.x, centre.y, distance, scaleBefore, scale);
    return scale;
}
