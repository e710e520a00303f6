#pragma once
#include "kiln/math/Color.h"
#include "kiln/node/Scene.h"

namespace kiln {

// A screen switch drawn over time. Handed to replaceScene or pushScene in
// place of the new screen; the director then keeps the new screen, and this
// object only carries the switch's look and timing for the drawing side:
// the kind, the two screens and the progress from 0 to 1.
//
// Timing (the director's): asked for in frame N, it begins at the end of
// frame N and ends at the end of the frame in which its time reaches the
// duration, frame N+60 for the usual 1.0 s.
class TransitionScene : public Scene {
public:
    enum class Kind {
        FADE,                // out to a colour and in again
        PAGE_TURN_FORWARD,
        PAGE_TURN_BACKWARD,
        SPLIT_ROWS,          // the old screen slides away in rows
        SPLIT_COLUMNS,
        TURN_OFF_TILES,      // the old screen's tiles go out in random order
        MOVE_IN_RIGHT,       // the new screen comes in from the right
        MOVE_IN_TOP,
        MOVE_IN_BOTTOM,
    };
    static constexpr float kDefaultDuration = 1.0f;

    static TransitionScene* create(Kind kind, float duration, Scene* incoming);
    // Through `color`: white or black in the game.
    static TransitionScene* createFade(float duration, Scene* incoming, const Color3B& color);

    bool initWithKind(Kind kind, float duration, Scene* incoming, const Color3B& color);
    ~TransitionScene() override;

    Kind getKind() const { return _kind; }
    float getDuration() const { return _duration; }
    const Color3B& getFadeColor() const { return _fadeColor; }
    Scene* getInScene() const { return _inScene; }
    // None until the transition begins.
    Scene* getOutScene() const { return _outScene; }
    double getElapsed() const { return _elapsed; }
    // 0 at the beginning, 1 at the end.
    float getProgress() const;
    bool isDone() const;

    // Driven by the director.
    void begin(Scene* outgoing);
    // Adds a frame's time; true once the duration is reached.
    bool advance(float dt);
    // Lets go of the outgoing screen once it has left.
    void dropOutScene();

protected:
    TransitionScene() = default;

private:
    Kind _kind = Kind::FADE;
    float _duration = kDefaultDuration;
    Color3B _fadeColor = Color3B::BLACK;
    Scene* _inScene = nullptr;   // retained
    Scene* _outScene = nullptr;  // retained
    double _elapsed = 0;
    bool _begun = false;
};

}  // namespace kiln
