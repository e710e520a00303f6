// The edit box and the platform keyboard: a tap opens it, typed text shows
// in the box, and the box never leaves the keyboard pointing at it once it
// is off the stage or gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "RecordingKeyboard.h"
#include "kiln/base/RefPtr.h"
#include "kiln/label/Label.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/ui/EditBox.h"

using namespace kiln;
using kiln::ui::EditBox;

namespace {

const char* const kBackground = "dialog/popup_bg.png";

// Starts an empty scene for each test. No keyboard is set up here, so a test that wants one
// declares it itself, and its scope decides how long the box has a keyboard.
class EditBoxTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }

    // A 200 x 60 box centred on (320, 480).
    EditBox* addBox()
    {
        EditBox* box = EditBox::create(Size(200, 60), Scale9Sprite::create(kBackground),
                                       Scale9Sprite::create(kBackground), Scale9Sprite::create(kBackground));
        box->setPosition(320, 480);
        scene->addChild(box);
        stepFrames(1);
        return box;
    }

    Scene* scene = nullptr;
};

TEST_F(EditBoxTest, ATapOpensTheKeyboardAndWhatIsTypedShowsInTheBox)
{
    // Declaring the keyboard is enough to make it available: nobody hands it to the box, and a box
    // used without one has none.
    RecordingKeyboard keyboard;
    EditBox* box = addBox();
    EXPECT_EQ(box->getContentSize(), Size(200, 60));
    EXPECT_EQ(box->getBackgroundNormal()->getContentSize(), Size(200, 60));
    ASSERT_TRUE(box->hasKeyboard());

    // The box spans x 220..420, so 500 misses it.
    tap(500, 480);  // beside the box
    EXPECT_EQ(keyboard.opens(), 0);
    tap(320, 480);
    EXPECT_EQ(keyboard.events(), (std::vector<std::string>{"open"}));
    EXPECT_TRUE(box->isKeyboardOpen());

    keyboard.type("12");
    keyboard.type("é");
    EXPECT_EQ(box->getText(), "12é");
    EXPECT_EQ(box->getTextLabel()->getString(), "12é");
    // Four bytes are in the box at this point. Removing only the last one would leave half a
    // character and break the UTF-8 text.
    keyboard.backspace();  // the whole two-byte character
    EXPECT_EQ(box->getText(), "12");

    keyboard.pressReturn();
    EXPECT_FALSE(box->isKeyboardOpen());
    EXPECT_EQ(keyboard.events(), (std::vector<std::string>{"open", "close"}));
    // Typing after the return key must go nowhere, since the box has given up the keyboard.
    keyboard.type("3");
    EXPECT_EQ(box->getText(), "12");
}

TEST_F(EditBoxTest, WithoutAKeyboardNothingOpens)
{
    EditBox* box = addBox();
    EXPECT_FALSE(box->hasKeyboard());
    tap(320, 480);
    // Opening by a direct call must be as harmless as the tap when there is no keyboard.
    box->openKeyboard();
    EXPECT_FALSE(box->isKeyboardOpen());
}

TEST_F(EditBoxTest, TheBoxLetsGoOfTheKeyboardWhenItLeavesTheStageOrIsDestroyed)
{
    RecordingKeyboard keyboard;
    EditBox* box = addBox();
    box->openKeyboard();
    ASSERT_EQ(keyboard.getBox(), box);
    box->removeFromParent();
    EXPECT_EQ(keyboard.getBox(), nullptr);
    EXPECT_EQ(keyboard.events(), (std::vector<std::string>{"open", "close"}));

    // Opened off the stage and then dropped.
    keyboard.clear();
    {
        // The RefPtr holds one reference and the autorelease pool another. The end of the scope
        // drops the first, so the box is destroyed only when the next frame empties the pool, and
        // its destruction has to close the keyboard.
        RefPtr<EditBox> loose(EditBox::create(Size(50, 50), Scale9Sprite::create(kBackground)));
        loose->openKeyboard();
        ASSERT_EQ(keyboard.getBox(), loose.get());
    }
    stepFrames(1);  // the deferred release
    EXPECT_EQ(keyboard.getBox(), nullptr);
    EXPECT_EQ(keyboard.events(), (std::vector<std::string>{"open", "close"}));
}

TEST_F(EditBoxTest, OpeningOnAnotherBoxEndsTheFirstOnesInput)
{
    RecordingKeyboard keyboard;
    EditBox* first = addBox();
    // Only the normal background is given; the other two are optional.
    EditBox* second = EditBox::create(Size(100, 40), Scale9Sprite::create(kBackground));
    scene->addChild(second);
    first->openKeyboard();
    // There is one keyboard for all boxes, so opening it here has to end the first box's input
    // before the second one takes over.
    second->openKeyboard();
    EXPECT_FALSE(first->isKeyboardOpen());
    EXPECT_TRUE(second->isKeyboardOpen());
    keyboard.type("x");
    EXPECT_EQ(first->getText(), "");
    EXPECT_EQ(second->getText(), "x");
    // Closing the first one now must not close the second one's keyboard.
    first->closeKeyboard();
    EXPECT_EQ(keyboard.getBox(), second);
}

TEST_F(EditBoxTest, AKeyboardThatGoesAwayTellsItsBox)
{
    EditBox* box = addBox();
    {
        // The scope destroys the keyboard while the box still has it open. The box must be told,
        // or it would go on using a keyboard that no longer exists.
        RecordingKeyboard keyboard;
        box->openKeyboard();
        ASSERT_TRUE(box->isKeyboardOpen());
    }
    EXPECT_FALSE(box->isKeyboardOpen());
    EXPECT_FALSE(box->hasKeyboard());
    // Leaving the stage normally closes an open keyboard, so this checks that the box does not
    // reach for the destroyed one.
    box->removeFromParent();  // nothing left to close
}

TEST_F(EditBoxTest, AMissingNormalBackgroundGivesNoBox)
{
    // The normal background is required: without it create returns null instead of an empty box.
    EXPECT_EQ(EditBox::create(Size(10, 10), nullptr), nullptr);
}

}  // namespace
