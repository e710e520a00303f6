#pragma once
#include "kiln/action/Action.h"
#include "kiln/base/RefPtr.h"
#include "kiln/sprite/Animation.h"

namespace kiln {

// Plays a frame animation on a sprite: frame i of a run shows from time
// i * delay, the runs follow one another `loops` times, and the whole lasts
// frames * delay * loops. The first frame shows as soon as the action
// starts. When it ends or is stopped, the sprite gets its earlier picture
// back if the animation asks for it. An animation without frames lasts
// nothing and changes nothing; a target that is not a sprite is left alone.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

    Animation* getAnimation() const { return _animation.get(); }
    // Which frame of a run is showing, or -1 before the first.
    int getCurrentFrameIndex() const { return _shown < 0 ? -1 : _shown % frameCount(); }

    Animate* clone() const override;
    // The frames in the opposite order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    int frameCount() const { return static_cast<int>(_animation->getFrames().size()); }
    void show(int step);

    RefPtr<Animation> _animation;
    RefPtr<SpriteFrame> _originalFrame;
    // Frames shown so far across runs (run * frames + index), -1 for none.
    int _shown = -1;
};

}  // namespace kiln
