// Game code derives its own interval actions; they must behave like the
// engine's inside containers.
#include <cmath>

#include "ActionTestSupport.h"

namespace kiln::testing {
namespace {

// Carries its node on a spiral around a centre, from its distance at the
// start to an end radius, turning by some degrees.
class SpiralMove : public ActionInterval {
public:
    static SpiralMove* create(float duration, const Vec2& centre, float endRadius, float degrees)
    {
        auto* action = new SpiralMove();
        if (action->initWithDuration(duration)) {
            action->_centre = centre;
            action->_endRadius = endRadius;
            action->_degrees = degrees;
            action->autorelease();
            return action;
        }
        delete action;
        return nullptr;
    }
    SpiralMove* clone() const override { return create(_duration, _centre, _endRadius, _degrees); }
    SpiralMove* reverse() const override { return create(_duration, _centre, _endRadius, -_degrees); }
    void startWithTarget(Node* target) override
    {
        ActionInterval::startWithTarget(target);
        Vec2 offset = target->getPosition() - _centre;
        _startRadius = offset.length();
        _startAngle = offset.getAngle();
        updates = 0;
    }
    void stop() override
    {
        ++stops;
        ActionInterval::stop();
    }
    void update(float t) override
    {
        ++updates;
        lastT = t;
        float radius = _startRadius + (_endRadius - _startRadius) * t;
        float angle = _startAngle - _degrees * t * 3.14159265f / 180;  // clockwise
        _target->setPosition(_centre + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }

    int updates = 0;
    int stops = 0;
    float lastT = -1;

private:
    Vec2 _centre;
    float _endRadius = 0, _degrees = 0;
    float _startRadius = 0, _startAngle = 0;
};

using CustomAction = ActionTest;

TEST_F(CustomAction, SubclassInsideASequenceGetsOneUpdatePerFrame)
{
    node->setPosition(190, 100);  // 90 right of the centre
    RefPtr<SpiralMove> spiral = SpiralMove::create(2, Vec2(100, 100), 40, 360);
    int doneFrame = 0;
    auto* seq = Sequence::create(DelayTime::create(0.5f), spiral.get(),
                                 CallFunc::create([&] { doneFrame = frameNumber(); }));
    EXPECT_EQ(runToEnd(seq), 150);
    EXPECT_EQ(spiral->updates, 120);
    EXPECT_EQ(spiral->lastT, 1.0f);
    EXPECT_EQ(spiral->stops, 1);
    EXPECT_EQ(doneFrame, 150);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(140, 100), 1e-3f));

    // Its clone and reverse go through the same containers.
    RefPtr<Sequence> again = Sequence::create(seq->clone(), seq->reverse());
    ASSERT_TRUE(again);
    node->setPosition(190, 100);
    EXPECT_EQ(runToEnd(again.get()), 300);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(140, 100), 1e-3f));
}

}  // namespace
}  // namespace kiln::testing
