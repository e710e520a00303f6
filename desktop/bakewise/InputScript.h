#pragma once
#include <string>
#include <vector>

namespace desktop {

// One event of an input script, at the frame whose input step dispatches it.
struct InputEvent {
    enum class Verb {
        DOWN, MOVE, UP, CANCEL,
        TAP_NODE, TAP_NODE_UP,  // the up goes where its tapnode's down went
        BACK, BACKGROUND, FOREGROUND, SHOT, DUMP,
    };

    long long frame = 1;
    int line = 0;       // where it came from (a tap's up has its down's line)
    Verb verb = Verb::DUMP;
    int id = 0;         // finger
    float x = 0, y = 0; // screen points, y up, origin bottom left
    std::string text;   // tapnode's selector, shot's name
};

// An input script: one event a line, `TIME VERB ARGS`, TIME in seconds from
// the start. A line at time t is dispatched in the input step of frame
// max(1, round(60 t)). Lines whose first word starts with `#` are comments,
// and so is the rest of a line from a word starting with `#` once the verb's
// arguments are complete (so `tapnode #3` still names tag 3). A wrong line is
// logged with its number and skipped.
//
// `tap X Y` becomes a down of finger 0 and its up 0.1 s (6 frames) later;
// `tapnode` likewise becomes a TAP_NODE and a TAP_NODE_UP of the same line,
// as its point is only known when it is played.
class InputScript {
public:
    static constexpr int kTapFrames = 6;
    static constexpr int kTapFinger = 0;

    // `source` names the text in log lines. True when every line was good.
    bool parse(const std::string& text, const std::string& source = "input");
    // False (and logged) when the file cannot be read; wrong lines are
    // skipped, not an error.
    bool load(const std::string& path);

    // In dispatch order: by frame, then in file order.
    const std::vector<InputEvent>& events() const { return _events; }
    int badLines() const { return _badLines; }
    // The frame of the last event, 0 when there is none.
    long long lastFrame() const;

    static long long frameForTime(double seconds);
    static const char* verbName(InputEvent::Verb verb);

private:
    bool parseLine(const std::string& line, int number, std::string& error);

    std::vector<InputEvent> _events;
    int _badLines = 0;
};

}  // namespace desktop
