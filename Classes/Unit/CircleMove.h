#pragma once
#include "kiln/action/Action.h"
#include "kiln/math/Vec2.h"

// Carries its node along a spiral around a fixed centre (in the node's
// parent space): from the node's distance to the centre at the start to the
// end radius, while turning by `angle` degrees.
//
// It counts steps, not time: every update is one step of a run sized for
// the director's frame interval at creation, so the end radius and the full
// angle are reached only when the frame rate holds. The angle is measured
// from +x whatever side of the centre the node starts on, so the first step
// puts the node at angle `angleStep` on its circle.
class CircleMove : public kiln::ActionInterval {
public:
    static CircleMove* create(float duration, const kiln::Vec2& centre, float endRadius, float angle);

    CircleMove* clone() const override;
    // Not supported: logs and gives nothing (running nothing is harmless).
    CircleMove* reverse() const override;
    void startWithTarget(kiln::Node* target) override;
    void stop() override;
    void update(float t) override;

    float getAngle() const { return angle; }
    float getAngleStep() const { return angleStep; }
    float getRadiusStep() const { return radiusStep; }
    float getStartRadius() const { return startRadius; }
    int getStep() const { return step; }

protected:
    CircleMove() = default;
    bool initWithDuration(float duration, const kiln::Vec2& centre, float endRadius, float angle);
    // The share of the whole run one step makes.
    float stepShare() const;

    float duration = 0;
    kiln::Vec2 centre;
    float angle = 0;
    float angleStep = 0;
    int step = 0;
    kiln::Vec2 startPosition;
    float startRadius = 0;
    float endRadius = 0;
    float radiusStep = 0;
};
