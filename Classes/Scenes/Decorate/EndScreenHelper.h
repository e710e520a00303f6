#pragma once
#include <functional>

class ChoosePackageLayer;
class ExtensionScene;
class RuntimePermissionDelegate;
namespace kiln {
class RenderTexture;
namespace ui {
class Button;
}
}  // namespace kiln

// What the two screens at the end of a food share (the eat-and-share and
// the serving screens): the photo for the album, asked for through the
// runtime permission; the way on to a new food, through the rate prompt and
// the line chooser; and the home button's start-over question.
//
// A screen keeps one as a member, made with itself, and so everything
// outside the screen that could call back into it lets go of it when the
// screen is destroyed:
//   - the permission service: the screen registers as its delegate right
//     before each request (the service keeps a registered screen alive
//     until it has answered), and the destructor takes the delegate and the
//     stored answer callback away;
//   - the rate prompt: its continuation, while it has not run, would hold a
//     destroyed screen (the back key pops the serving screen under an open
//     prompt, and the home screen's rate button shows the prompt again
//     without a continuation of its own), so the destructor empties it.
class EndScreenHelper {
public:
    static constexpr int kPhotoRequestCode = 1;
    static constexpr unsigned kAlbumPermissionMask = 0x800000;
    static const char* const kAlbumName;

    EndScreenHelper(ExtensionScene* screen, RuntimePermissionDelegate* delegate);
    ~EndScreenHelper();
    EndScreenHelper(const EndScreenHelper&) = delete;
    EndScreenHelper& operator=(const EndScreenHelper&) = delete;

    // --- the photo ---
    // Registers the screen as the permission delegate, sets the answer
    // callback to its onPermissionGrantedResult, and asks for the album
    // (request code 1, the album mask). The answer comes next frame.
    void requestAlbumPermission();
    // The answer as both screens take it, logged: granted, `save` runs
    // 0.01 s later; refused, the no-access message comes 0.01 s later; any
    // other request code is only logged. The waits are actions of the
    // screen, so an answer reaching a screen that has left the stage starts
    // nothing.
    void onPermissionAnswer(int requestCode, bool granted, const std::function<void()>& save);
    // The visible area as the album gets it: the background layer, then the
    // content layer; nothing of the UI layer (buttons, coins).
    kiln::RenderTexture* snapshot() const;
    // Saves the picture upright to the album, then shows "saved" or, when
    // the save failed, the no-access message, and calls `done`.
    static void savePhoto(kiln::RenderTexture* picture, const std::function<void()>& done);
    static void showNoAccess();
    static void showSaved();

    // --- on to a new food ---
    // The rate prompt unless the app has been rated; either way, once it
    // has been answered or skipped, the line chooser.
    void askForNextFood();
    // The rate prompt is up and its continuation is this screen's.
    bool isWaitingForRating() const { return waitingForRating; }
    // The line chooser on the screen's UI layer at z-order 1000. A choice
    // drops every screen below (the decorating screen or the caramel
    // display stays behind otherwise, for good) and opens the first screen
    // of the chosen line.
    ChoosePackageLayer* showLineChooser();

    // --- home ---
    // "Do you want to start over with a new food?": yes takes the screen
    // off the back key, wipes the finished food and goes home alone on the
    // stack; either answer enables the home button again.
    void askStartOver(kiln::ui::Button* homeButton);

private:
    ExtensionScene* screen;
    RuntimePermissionDelegate* delegate;
    bool waitingForRating = false;
    bool askedForPermission = false;
};
