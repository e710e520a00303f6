/*
 * Wipes the shared analytics and web address records before and after each test, and works the
 * open pop-up by tapping its button and running the clock.
 */
#include "StartScreenTest.h"

#include "Analytics.h"
#include "Dialog.h"
#include "kiln/armature/Armature.h"
#include "kiln/menu/Menu.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/UrlOpener.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

void StartScreenTest::SetUp()
{
    ScreenTest::SetUp();
    Analytics::clearRecord();
    UrlOpener::setRecording(true);
    UrlOpener::clearRecorded();
    // Deleted, not set to false, so a value saved by an earlier test cannot carry over.
    UserDefault::getInstance()->deleteValueForKey("animation_play");
    UserDefault::getInstance()->deleteValueForKey("privacy_url");
}

void StartScreenTest::TearDown()
{
    ScreenTest::TearDown();
    Analytics::clearRecord();
    UrlOpener::clearRecorded();
}

Armature* StartScreenTest::findArmature(const Node* root)
{
    std::vector<Armature*> found = findNodes<Armature>(root, [](Armature*) { return true; });
    return found.empty() ? nullptr : found.front();
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void StartScreenTest::answerDialog(bool yes)
{
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->getButtonMenu(), nullptr);
    Node* button = dialog->getButtonMenu()->getChildByTag(yes ? Dialog::kPositiveMarker : Dialog::kNegativeMarker);
    ASSERT_NE(button, nullptr);
    tapNode(button);
    // The panel shrinks away in 0.3 s before the answer counts.
    runFor(0.4f);
}

Vec2 StartScreenTest::worldCentre(const Node* node)
{
    // Half the size is in the node's own coordinates: 200 x 100 gives (100, 50) before conversion.
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}
