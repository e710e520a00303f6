#pragma once
#include "ExtensionScene.h"

class ChoosePackageLayer;
class DialogCloud;
class Phone;
namespace kiln {
class Armature;
class Scene;
class Sprite;
}  // namespace kiln

// The intro story, about 39 s: the character thinks in two thought clouds,
// a phone flies in and a chat plays on it, then a star sound and a burst of
// particles lead to the line chooser, whose choice opens the classic or the
// caramel line. Once the story has reached its ending (stored
// "animation_play"), later visits also show the next button, which skips to
// the chooser. The home button asks whether to start over.
//
// The whole story is one action sequence on the screen whose steps start
// sequences on the clouds, the phone and the character.
class AnimationScene : public ExtensionScene {
public:
    static constexpr const char* kSeenKey = "animation_play";

    static kiln::Scene* scene();
    static AnimationScene* create();
    ~AnimationScene() override;

    bool init() override;
    void onEnter() override;
    virtual void _initData();

    // Next (7) and home (14) are handled here, every other tag by the base.
    void onButtonCallback(kiln::ui::Button* button) override;
    // The story has nothing to drag.
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override {}
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override {}
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override {}
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override {}

    // The key of this screen's files in MemoryManager ("14AnimationScene").
    static const char* memoryKey();

    kiln::Sprite* getBackgroundSprite() const { return backgroundSprite; }
    kiln::Armature* getArmature() const { return armature; }

protected:
    kiln::Sprite* backgroundSprite = nullptr;
    kiln::Armature* armature = nullptr;

private:
    void runStory(DialogCloud* firstCloud, DialogCloud* secondCloud, Phone* phone);
    // 15 s: the phone picture flies in, spins and hands over to the phone.
    void flyInPhone(Phone* phone);
    // 17.65 s on: the phone's own chain up to the ending.
    void runPhone(Phone* phone);
    void startChat(Phone* phone);
    // 35.15 s: the story is seen; the character's closing move, the stars,
    // then the chooser.
    void runEnding();
    // Stops the screen and every direct child of the UI layer, and the
    // voices. Deeper nodes and the content layer go on.
    void stopStory();
    // The line chooser with the callback given.
    ChoosePackageLayer* addChooser(bool storeChoice);
};
