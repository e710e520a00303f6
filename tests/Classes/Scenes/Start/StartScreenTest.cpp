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

namespace {

template <class T, class Match>
void collect(const Node* root, Match match, std::vector<T*>& found)
{
    for (Node* child : root->getChildren()) {
        if (T* node = dynamic_cast<T*>(child))
            if (match(node))
                found.push_back(node);
        collect<T>(child, match, found);
    }
}

}  // namespace

void StartScreenTest::SetUp()
{
    ScreenTest::SetUp();
    Analytics::clearRecord();
    UrlOpener::setRecording(true);
    UrlOpener::clearRecorded();
    UserDefault::getInstance()->deleteValueForKey("animation_play");
    UserDefault::getInstance()->deleteValueForKey("privacy_url");
}

void StartScreenTest::TearDown()
{
    ScreenTest::TearDown();
    Analytics::clearRecord();
    UrlOpener::clearRecorded();
}

std::vector<Sprite*> StartScreenTest::findSprites(const Node* root, const std::string& picture)
{
    std::vector<Sprite*> found;
    if (root)
        collect<Sprite>(root, [&](Sprite* s) { return s->getDescriptionPicture() == picture; }, found);
    return found;
}

Sprite* StartScreenTest::findSprite(const Node* root, const std::string& picture)
{
    std::vector<Sprite*> found = findSprites(root, picture);
    return found.empty() ? nullptr : found.front();
}

Armature* StartScreenTest::findArmature(const Node* root)
{
    std::vector<Armature*> found;
    if (root)
        collect<Armature>(root, [](Armature*) { return true; }, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<ParticleSystem*> StartScreenTest::findParticles(const Node* root)
{
    std::vector<ParticleSystem*> found;
    if (root)
        collect<ParticleSystem>(root, [](ParticleSystem*) { return true; }, found);
    return found;
}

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
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}
