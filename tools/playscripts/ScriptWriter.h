#pragma once
#include <ostream>
#include <string>
#include <vector>

// A point on the screen, in the program's world coordinates (y up).
struct ScriptPoint {
    int x = 0;
    int y = 0;
};

// Writes an input script of the desktop program. Events are placed by frame
// (60 a second) and written with the time that the program puts back into
// that very frame, so one move a frame stays one move a frame.
class ScriptWriter {
public:
    explicit ScriptWriter(std::ostream& out) : out(out) {}

    static int frames(double seconds);

    // A comment paragraph, after a blank line; `text` may hold several lines.
    void comment(const std::string& text);

    void down(int frame, ScriptPoint p, const std::string& note = "");
    void move(int frame, ScriptPoint p);
    void up(int frame, ScriptPoint p);
    void tap(int frame, ScriptPoint p, const std::string& note = "");
    void tapnode(int frame, const std::string& selector, const std::string& note = "");
    void shot(int frame, const std::string& name);
    void dump(int frame);
    void back(int frame);
    void background(int frame);
    void foreground(int frame);

    // Down at `from` in `frame`, `steps` equal moves to `to` (one a frame),
    // and up at `to` in the frame after the last move. Returns the frame of
    // the up. `note` goes on the down line.
    int drag(int frame, ScriptPoint from, ScriptPoint to, int steps, const std::string& note = "");

    // Down at `points[0]` in `frame`, one move a frame to each further point,
    // and up at the last in the frame after the last move. Returns the frame
    // of the up.
    int path(int frame, const std::vector<ScriptPoint>& points, const std::string& note = "");

    // `count` moves, one a frame from `frame` on, round the closed path
    // through `corners`, `step` points apart along it: with sides that are
    // multiples of `step` along an axis, every move is exactly `step` long.
    // The finger is already down at `corners[0]`. Returns the frame after the
    // last move.
    int walk(int frame, const std::vector<ScriptPoint>& corners, int step, int count);

    // A stroke that stays in one place: down at `corners[0]`, the walk's
    // `count` moves from the next frame on, and up at `corners[0]` in the
    // frame after the last move. Returns the frame of the up.
    int stroke(int frame, const std::vector<ScriptPoint>& corners, int step, int count);

    // The points of the walk, as written (for a caller that counts where its
    // moves land).
    static std::vector<ScriptPoint> walkPoints(const std::vector<ScriptPoint>& corners, int step, int count);

private:
    void event(int frame, const std::string& what, const std::string& note = "");

    std::ostream& out;
    static constexpr int kFinger = 0;
};
