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
// and "privacy_url", and finders for the nodes a player sees.
class StartScreenTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The first sprite under `root` (depth first) showing the picture.
    static kiln::Sprite* findSprite(const kiln::Node* root, const std::string& picture);
    static std::vector<kiln::Sprite*> findSprites(const kiln::Node* root, const std::string& picture);
    static kiln::Armature* findArmature(const kiln::Node* root);
    static std::vector<kiln::ParticleSystem*> findParticles(const kiln::Node* root);

    // Taps the yes (or no) button of the open pop-up and lets it close.
    void answerDialog(bool yes);
    // The centre of a node in world space.
    static kiln::Vec2 worldCentre(const kiln::Node* node);
};
