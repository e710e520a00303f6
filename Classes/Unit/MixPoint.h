#pragma once
#include <functional>
#include <string>

#include "kiln/node/Node.h"

// The pivot at the centre of a bowl or pan: the batter pictures hang under
// it and the stirring turns it (the scenes give it the stirring-inertia
// component). It also has a count timer and a sparkle ring that no screen
// starts.
class MixPoint : public kiln::Node {
public:
    static MixPoint* create();
    bool init() override;

    // Every action of the node (a scene's turn too) and the sparkle timer.
    // Components and the rotation reached stay.
    void stop();
    void stopCountMove();
    void setPointPath(const std::string& path) { pointPath = path; }
    // Sparkle rings every `interval` seconds; a second call only changes
    // the interval.
    void run(float interval);
    // countCallback every `interval` seconds; a second call does nothing.
    void countMove(float interval);

    bool isSparkling() const;
    bool isCounting() const;
    float getInterval() const { return interval; }
    float getRadius() const { return radius; }
    void setRadius(float value) { radius = value; }

    std::function<void()> countCallback;

protected:
    MixPoint() = default;
    void sparkle(float dt);
    void emitRing();

    float elapsed = 0;
    std::string pointPath;
    float radius = 150;
    float interval = 0;
};
