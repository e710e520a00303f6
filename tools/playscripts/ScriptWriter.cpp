/*
 * Turns calls placed by frame into the text lines of an input script, one event a line, on a
 * stream that the caller owns and keeps alive. Single events, drags and walks alike end in one
 * formatter, which turns the frame into seconds. Lines come out in the order of the calls, with no
 * sorting by frame. The gesture methods add one move a frame and return the frame their last event
 * leads to, so that a caller can time its next step from it.
 */
#include "ScriptWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

std::string pointText(ScriptPoint p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

ScriptPoint between(ScriptPoint a, ScriptPoint b, double t)
{
    return {static_cast<int>(std::lround(a.x + (b.x - a.x) * t)), static_cast<int>(std::lround(a.y + (b.y - a.y) * t))};
}

}  // namespace

// Rounds to the nearest frame: 1.58 s is 94.8 frames and gives 95, where cutting off would give
// 94, a frame early.
int ScriptWriter::frames(double seconds) { return static_cast<int>(std::lround(seconds * 60)); }

void ScriptWriter::comment(const std::string& text)
{
    out << "\n";
    std::istringstream lines(text);
    std::string line;
    // An empty line inside the text becomes a bare "#", which keeps the paragraph in one piece; a
    // newline at the very end adds no line.
    while (std::getline(lines, line))
        out << (line.empty() ? "#" : "# " + line) << "\n";
}

void ScriptWriter::event(int frame, const std::string& what, const std::string& note)
{
    // Three decimals put the line back in its frame: 60 x 0.0005 is far
    // below the half frame that rounding allows.
    char time[32];
    std::snprintf(time, sizeof(time), "%.3f", frame / 60.0);
    out << time << " " << what;
    if (!note.empty())
        out << "  # " << note;
    out << "\n";
}

void ScriptWriter::down(int frame, ScriptPoint p, const std::string& note)
{
    event(frame, "down " + std::to_string(kFinger) + " " + pointText(p), note);
}

void ScriptWriter::move(int frame, ScriptPoint p) { event(frame, "move " + std::to_string(kFinger) + " " + pointText(p)); }

void ScriptWriter::up(int frame, ScriptPoint p) { event(frame, "up " + std::to_string(kFinger) + " " + pointText(p)); }

void ScriptWriter::tap(int frame, ScriptPoint p, const std::string& note) { event(frame, "tap " + pointText(p), note); }

void ScriptWriter::tapnode(int frame, const std::string& selector, const std::string& note)
{
    event(frame, "tapnode " + selector, note);
}

void ScriptWriter::shot(int frame, const std::string& name) { event(frame, "shot " + name); }

void ScriptWriter::dump(int frame) { event(frame, "dump"); }

void ScriptWriter::back(int frame) { event(frame, "back"); }

void ScriptWriter::background(int frame) { event(frame, "background"); }

void ScriptWriter::foreground(int frame) { event(frame, "foreground"); }

int ScriptWriter::drag(int frame, ScriptPoint from, ScriptPoint to, int steps, const std::string& note)
{
    down(frame, from, note);
    // Each point is taken from the two ends, not from the point before, so rounding doesn't add up
    // and the last move lands exactly on the target. With no steps the loop is skipped and the up
    // follows in the next frame.
    for (int i = 1; i <= steps; ++i)
        move(frame + i, between(from, to, static_cast<double>(i) / steps));
    up(frame + steps + 1, to);
    return frame + steps + 1;
}

int ScriptWriter::path(int frame, const std::vector<ScriptPoint>& points, const std::string& note)
{
    if (points.empty())
        return frame;
    down(frame, points.front(), note);
    for (size_t i = 1; i < points.size(); ++i)
        move(frame + static_cast<int>(i), points[i]);
    // Three points from frame 100 on give the down at 100, moves at 101 and 102, and the up at
    // 103.
    const int up = frame + static_cast<int>(points.size());
    this->up(up, points.back());
    return up;
}

// On a square of side 100 with a step of 40, the first side gets points at 40 and 80; the
// remaining 20 go round the corner, so the third point lies 20 up the second side. Corners are cut
// there: that move is shorter than the step.
std::vector<ScriptPoint> ScriptWriter::walkPoints(const std::vector<ScriptPoint>& corners, int step, int count)
{
    std::vector<ScriptPoint> points;
    if (corners.size() < 2 || step <= 0)
        return points;
    size_t side = 0;
    double along = 0;  // points travelled on the current side
    int sidesWithoutPoint = 0;
    while (static_cast<int>(points.size()) < count) {
        const ScriptPoint a = corners[side];
        const ScriptPoint b = corners[(side + 1) % corners.size()];
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // The tiny tolerance keeps a point that falls on a corner on this side when the sums are
        // off by a rounding error.
        if (along + step > length + 1e-9) {
            // Round the corner: what is left of the step goes on the next side.
            along -= length;
            side = (side + 1) % corners.size();
            // A step longer than the whole circuit can end the walk here too, so the result may
            // hold fewer points than asked for.
            if (++sidesWithoutPoint > static_cast<int>(corners.size()))
                break;  // every corner in one place: nowhere to go
            continue;
        }
        along += step;
        sidesWithoutPoint = 0;
        points.push_back(between(a, b, along / length));
    }
    return points;
}

int ScriptWriter::walk(int frame, const std::vector<ScriptPoint>& corners, int step, int count)
{
    for (const ScriptPoint& p : walkPoints(corners, step, count))
        move(frame++, p);
    return frame;
}

int ScriptWriter::stroke(int frame, const std::vector<ScriptPoint>& corners, int step, int count)
{
    if (corners.empty())
        return frame;
    down(frame, corners[0]);
    // The up is timed from the walk's return, not from the count, as the walk may write fewer
    // moves; with a single corner it writes none.
    const int end = walk(frame + 1, corners, step, count);
    up(end, corners[0]);
    return end;
}
