#pragma once
#include <string>

namespace kiln {
class Node;
}

// A voice that warns the child at most once in a spacing: the "watch out"
// of the mixing screens, which stirring too fast would otherwise repeat on
// every sample.
//
// The warned flag belongs to the object, which each user keeps as a
// function-local static, so it holds across every screen of the process.
// The clear that ends the spacing runs on the screen that warned, as a
// one-shot timer of its own. A screen that leaves the stage while that clear
// is still pending calls screenLeft from its onExit, and the flag is cleared
// at once: otherwise a child who left within the spacing (home, the back
// key, a finish right after a warning) would never hear the warning again
// in any later mixing screen.
class SpacedWarning {
public:
    static constexpr float kDefaultSpacing = 4.0f;

    explicit SpacedWarning(std::string voice, float spacing = kDefaultSpacing);
    SpacedWarning(const SpacedWarning&) = delete;
    SpacedWarning& operator=(const SpacedWarning&) = delete;

    // With the flag clear: sets it, plays the voice and schedules its clear
    // on `screen` after the spacing. True when the voice played.
    bool warn(kiln::Node* screen);
    // The screen leaves the stage: a clear of this warning still pending on
    // it is done now.
    void screenLeft(kiln::Node* screen);

    bool isWarned() const { return warned; }
    const std::string& getVoice() const { return voice; }
    float getSpacing() const { return spacing; }

private:
    std::string voice;
    float spacing;
    bool warned = false;
    // The screen whose clear is pending, compared only; none once it ran.
    kiln::Node* pendingOn = nullptr;
    // The name of the clear on the screen, unique per warning.
    std::string timerKey;
};
