#pragma once
#include <string>
#include <vector>

#include "../../ScreenTest.h"

class Dialog;
class ExtensionScene;
namespace kiln {
class Armature;
class Node;
class ParticleSystem;
class Sprite;
}  // namespace kiln

// The screen fixture with what the home screen and the intro story tests
// look at: recorded analytics and web addresses, a fresh "animation_play"
// and "privacy_url", and a finder for the character.
class StartScreenTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first armature under `root` (depth first); the sprite and particle
    // finders are the screen fixture's.
    static kiln::Armature* findArmature(const kiln::Node* root);

    // Taps the yes (or no) button of the open pop-up and lets it close.
    void answerDialog(bool yes);
    // The centre of a node in world space.
    static kiln::Vec2 worldCentre(const kiln::Node* node);
};
