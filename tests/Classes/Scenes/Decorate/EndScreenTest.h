#pragma once
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "SceneManager.h"
#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"

class ChoosePackageLayer;
class ExtensionScene;
namespace kiln {
class Image;
namespace ui {
class Button;
}
}  // namespace kiln

// The fixture of the two screens at the end of a food: the screen fixture
// with the permission service answering "granted" again, the album
// writing into the test's own pictures folder, no rate prompt continuation
// or stored "rated" and "Coint" left over, the guests' turn from its start,
// and helpers to reach the screens as a player does.
class EndScreenTest : public ScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // "dec.png" in the writable folder as the decorating screen writes it:
    // the 300 x 280 cookie centred on a transparent picture 1.2 times its
    // size (360 x 336).
    void writeDecoratedCookie(int width = 360, int height = 336);

    // Runs `Below` as the first screen, then pushes `Screen` over it as the
    // serve or eat button does and waits until it has faded in.
    template <class Below, class Screen>
    Screen* pushOver()
    {
        runScene(Below::scene());
        SceneManager::pushTheScene<Screen>(0);
        settle(2.0f);
        return running<Screen>();
    }

    // Taps the button's centre.
    void tapButton(const kiln::ui::Button* button);
    // The line chooser on the running screen's UI layer, if any.
    ChoosePackageLayer* chooser() const;
    // Taps a pack of the chooser once it can take taps, and lets the fade
    // to the chosen line finish.
    void choosePack(int pack);
    // The rate prompt's buttons by picture, on the running scene.
    kiln::Node* ratePromptButton(const std::string& picture) const;

    // The ways from next to a new food: "rated" stored or not, the rate
    // prompt's answer (none when no prompt comes), the pack chosen.
    struct NextCase {
        const char* what;
        bool rated;
        const char* answer;
        int pack;
    };
    static const std::vector<NextCase> kNextCases;

    // After next: the rate prompt answered with the button of that picture
    // (none: no prompt is expected), then the line chooser on the UI layer
    // at z-order 1000 and a pack chosen; the chosen line's first screen
    // runs alone on the stack.
    void answerRatePromptAndChoose(const char* answer, int pack);
    // The home screen's rate prompt, which sets no continuation of its own,
    // shown and answered with not now: whether a line chooser came.
    bool aChooserFollowsTheHomeRatePrompt();

    // The open dialog is a message with one ok button, this text and this
    // panel size.
    void expectMessage(const std::string& text, const kiln::Size& panel) const;

    std::string albumFolder() const;
    // A file where the album folder goes: every save fails.
    void blockAlbum() const;
    // The pictures saved to the album, by path.
    std::vector<std::string> albumFiles() const;
    // A picture file of the asset folder, decoded; the caller releases it.
    kiln::Image* loadAsset(const std::string& path) const;
    // The saved picture (640 x 960) at a world point shows the asset
    // picture whose top-left corner stands at `topLeft` on the screen.
    static void expectPixelOf(const kiln::Image* picture, kiln::Vec2 at, const kiln::Image* source,
                              kiln::Vec2 topLeft, const char* what);
};
