#pragma once
#include <string>

#include "../ScreenTest.h"

namespace kiln {
class Layer;
class Node;
class Scene;
}  // namespace kiln

// The fixture of the spare kitchen components: each test builds its
// component in a running scene of its own (a plain one, or one that runs a
// physics world) and drives it by frames, touches and the recording audio.
class SpareTest : public ScreenTest {
protected:
    // A running scene with one full-window layer to hold the component.
    kiln::Layer* startScene(bool physics = false, kiln::Vec2 gravity = kiln::Vec2(0, -500));

    // Whether the node shows a picture whose name ends with `tail`.
    static bool shows(const kiln::Node* node, const std::string& tail);
    // The looped effect of that file ("sound/...") was started and still plays.
    bool loopPlaying(const std::string& file) const;

    // Files of the pack as seen from now on: `text` found ahead of the pack's
    // own file of that name, or the name missing altogether.
    void replaceFile(const std::string& name, const std::string& text);
    void removeFile(const std::string& name);

    kiln::Scene* scene = nullptr;
    kiln::Layer* layer = nullptr;

private:
    // A folder searched ahead of the pack, and a view of the pack without
    // the removed names.
    void useOverrides();
    std::string overrides;
    std::string packView;
};
