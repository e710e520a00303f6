#pragma once
#include <string>
#include <vector>

#include "EngineTest.h"
#include "kiln/audio/RecordingAudioBackend.h"
#include "kiln/base/Log.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"

namespace kiln {
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace kiln

class Dialog;

// The fixture of the screen tests: the engine fixture with the generated
// asset folder, the 640 x 960 design space set up as start-up does, the
// game's process-wide singletons brought back to a fresh state, the log
// collected, and helpers that look at the screens as a player would.
class ScreenTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    kiln::RecordingAudioBackend* audio() const;
    // The effect files started since the last clearSounds (as "sound/...").
    std::vector<std::string> effectsPlayed() const;
    int countEffect(const std::string& file) const;
    void clearSounds();

    // The screen (the engine scene's first child) of the running scene, and
    // of each scene on the stack, bottom first.
    kiln::Node* runningScreen() const;
    std::vector<kiln::Node*> stackScreens() const;
    template <class T>
    T* running() const
    {
        return dynamic_cast<T*>(runningScreen());
    }
    // The pop-up tagged 9999 on the running scene, if it is a dialog.
    Dialog* openDialog() const;
    // Taps the yes (or no) button of the open dialog and lets it close.
    void answerDialog(bool yes);
    // Taps the centre of a node (world space) and runs the frame after.
    void tapNode(const kiln::Node* node);
    // Runs frames until no transition runs (at most `seconds`).
    void settle(float seconds = 2.0f);

    // Every node of type T under `root`, depth first, that `match` accepts.
    template <class T, class Match>
    static std::vector<T*> findNodes(const kiln::Node* root, Match match)
    {
        std::vector<T*> found;
        if (root)
            collect<T>(root, match, found);
        return found;
    }
    // The sprites under `root` showing the picture, depth first; the first.
    static std::vector<kiln::Sprite*> findSprites(const kiln::Node* root, const std::string& picture);
    static kiln::Sprite* findSprite(const kiln::Node* root, const std::string& picture);
    static std::vector<kiln::ParticleSystem*> findParticles(const kiln::Node* root);

    const std::vector<std::string>& logged() const { return _logged; }
    int countLogged(const std::string& text) const;
    std::vector<std::string> loggedStartingWith(const std::string& prefix) const;
    void clearLog() { _logged.clear(); }

private:
    template <class T, class Match>
    static void collect(const kiln::Node* root, Match& match, std::vector<T*>& found)
    {
        for (kiln::Node* child : root->getChildren()) {
            if (T* node = dynamic_cast<T*>(child))
                if (match(node))
                    found.push_back(node);
            collect<T>(child, match, found);
        }
    }

    std::vector<std::string> _logged;
    kiln::LogSink _previousSink;
};
