#pragma once
#include "ExtensionScene.h"
#include "RuntimePermissionDelegate.h"

class VKXMoreGameButton;
namespace kiln {
class Scene;
}

// The home screen: a title show (the character walks in, the title voice,
// stars, the logo drops in), the start, rate and privacy buttons of the
// button bar, the cross-promotion button in the lower right, and the quit
// question on the back key. Start opens the intro story.
class HomeScene : public ExtensionScene, public RuntimePermissionDelegate {
public:
    static kiln::Scene* scene();
    static HomeScene* create();
    ~HomeScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    // Only logs the answer; the home screen asks for no permission itself.
    void onPermissionGrantedResult(int requestCode, bool granted) override;
    virtual void _initData();

    void onKeyBackClicked() override;
    void onButtonCallback(kiln::ui::Button* button) override;
    void clickedMoreGameButton();

    // Offered for later use; no screen calls them.
    void _onStart();
    void _showParticle();

    // The key of this screen's files in MemoryManager ("9HomeScene").
    static const char* memoryKey();

    VKXMoreGameButton* moreGameButton = nullptr;

private:
    // The character's walk-in; at 3.5 s it starts the stars, the buttons and
    // the logo's drop, whose end settles the character. `character` is the
    // armature or, without one, an empty node on the same timeline.
    void runTitleShow(kiln::Node* character, kiln::Node* logo);
    void startStars();
};
