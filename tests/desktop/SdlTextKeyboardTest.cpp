// The desktop keyboard of the edit boxes, fed made-up SDL events: typing,
// Backspace and Return go to the open box; Escape and everything while it is
// closed are left to the window.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>

#include "EngineTest.h"
#include "SdlTextKeyboard.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/ui/EditBox.h"

namespace {

// Zeroing the whole event first means the fields a test leaves unset read as 0.
SDL_Event textEvent(const char* text)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the array holds, so the zero left by the memset ends even
    // a text that is cut short.
    std::strncpy(e.text.text, text, sizeof e.text.text - 1);
    return e;
}

SDL_Event keyEvent(SDL_Keycode key, bool down)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

class SdlTextKeyboardTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Installed before a test opens the box, so that openKeyboard reaches this fixture's
        // keyboard and its counters.
        kiln::ui::TextInputKeyboard::install(&keyboard);
        box = kiln::ui::EditBox::create(kiln::Size(100, 40), kiln::Scale9Sprite::create("dialog/popup_bg.png"));
        // Paired with the release in TearDown, which keeps the box alive for the whole test.
        box->retain();
    }
    void TearDown() override
    {
        box->release();
        // The keyboard is a member that dies with the fixture, so the installed pointer is cleared
        // before then.
        kiln::ui::TextInputKeyboard::install(nullptr);
        EngineTest::TearDown();
    }

    int starts = 0, stops = 0;
    // The two callbacks only count, so a test can tell how often text input was started and
    // stopped.
    desktop::SdlTextKeyboard keyboard{[this] { ++starts; }, [this] { ++stops; }};
    kiln::ui::EditBox* box = nullptr;
};

TEST_F(SdlTextKeyboardTest, WhileOpenTypingBackspaceAndReturnAreTheBoxs)
{
    box->openKeyboard();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(keyboard.handleEvent(textEvent("4")));
    EXPECT_TRUE(keyboard.handleEvent(textEvent("2")));
    EXPECT_TRUE(keyboard.handleEvent(keyEvent(SDLK_BACKSPACE, true)));
    // The key's release is taken too but erases nothing: 4, 42, back to 4, then 47.
    EXPECT_TRUE(keyboard.handleEvent(keyEvent(SDLK_BACKSPACE, false)));
    EXPECT_TRUE(keyboard.handleEvent(textEvent("7")));
    EXPECT_EQ(box->getText(), "47");

    // Escape stays the window's back key, and the keyboard stays open.
    EXPECT_FALSE(keyboard.handleEvent(keyEvent(SDLK_ESCAPE, true)));
    EXPECT_TRUE(box->isKeyboardOpen());

    EXPECT_TRUE(keyboard.handleEvent(keyEvent(SDLK_RETURN, true)));
    EXPECT_FALSE(box->isKeyboardOpen());
    EXPECT_EQ(stops, 1);
}

TEST_F(SdlTextKeyboardTest, WhileClosedItTakesNoEvent)
{
    EXPECT_FALSE(keyboard.handleEvent(textEvent("4")));
    EXPECT_FALSE(keyboard.handleEvent(keyEvent(SDLK_BACKSPACE, true)));
    EXPECT_FALSE(keyboard.handleEvent(keyEvent(SDLK_RETURN, true)));
    EXPECT_EQ(box->getText(), "");
    // Return on a closed keyboard must not open it either.
    EXPECT_EQ(starts, 0);
}

}  // namespace
