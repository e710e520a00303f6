/*
 * Turns seeded random draws into gestures, and walks the running scene for points worth aiming at.
 * A caller gathers the touchable points and the picture middles, hands both to next, and gets a
 * Gesture: inputs stamped with the frame, counted from the gesture's start, at which they are due,
 * plus a total length in frames. The inputs are applied from front to back up to the current
 * frame, so they must stay in frame order. Adding, removing or reordering a draw changes the play
 * that a seed gives.
 */
#include "RandomPlayer.h"

#include <algorithm>
#include <cmath>

#include "NodeSelector.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/menu/Menu.h"
#include "kiln/menu/MenuItem.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Widget.h"

using kiln::Node;
using kiln::Rect;
using kiln::Vec2;
using Kind = RandomPlayer::Input::Kind;

namespace {

// The node and every ancestor are visible, and the top one is `scene`.
bool shownOn(const Node* node, const kiln::Scene* scene)
{
    // A node hanging under some other root runs out of parents and counts as not shown, as does
    // null.
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        if (node == scene)
            return true;
    }
    return false;
}

Vec2 middleOf(const Node& node)
{
    const kiln::Size& size = node.getContentSize();
    return node.convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

}  // namespace

// Gives one world point for each thing that would take a touch now, or none while there is no
// scene, a transition runs or the dispatcher is off. The play loop counts a lasting empty result
// towards a dead end, except during a transition.
std::vector<Vec2> RandomPlayer::touchTargets(const Rect& screen)
{
    std::vector<Vec2> targets;
    kiln::Director* director = kiln::Director::getInstance();
    kiln::Scene* scene = director->getRunningScene();
    kiln::EventDispatcher* dispatcher = director->getEventDispatcher();
    if (!scene || director->getRunningTransition() || !dispatcher->isEnabled())
        return targets;
    auto add = [&](const Vec2& point) {
        if (screen.containsPoint(point))
            targets.push_back(point);
    };
    for (Node* node : dispatcher->getTouchListenerNodes()) {
        if (!shownOn(node, scene))
            continue;
        // A menu is one listener for all its items, so the items are aimed at instead; disabled,
        // hidden or zero-sized ones give no point.
        if (auto* menu = dynamic_cast<kiln::Menu*>(node)) {
            if (!menu->isEnabled())
                continue;
            for (Node* child : menu->getChildren()) {
                auto* item = dynamic_cast<kiln::MenuItem*>(child);
                if (item && item->isVisible() && item->isEnabled() &&
                    item->getContentSize().width > 0 && item->getContentSize().height > 0)
                    add(middleOf(*item));
            }
        } else if (auto* widget = dynamic_cast<kiln::ui::Widget*>(node)) {
            Vec2 middle = middleOf(*widget);
            if (widget->canTakeTouchAt(middle))
                add(middle);
        } else {
            add(desktop::NodeSelector::tapPoint(*node));
        }
    }
    return targets;
}

// Walks the tree with a stack of its own. A hidden node is dropped together with its subtree, as
// its children are not drawn either.
bool RandomPlayer::showsAnyPicture(const kiln::Scene* scene)
{
    if (!scene)
        return false;
    std::vector<const Node*> open{scene};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        if (!node->isVisible())
            continue;
        const auto* sprite = dynamic_cast<const kiln::Sprite*>(node);
        if ((sprite && !sprite->isEmpty()) || !node->getDescriptionPicture().empty())
            return true;
        for (const Node* child : node->getChildren())
            open.push_back(child);
    }
    return false;
}

std::vector<Vec2> RandomPlayer::pictureMiddles(const Rect& screen)
{
    std::vector<Vec2> middles;
    kiln::Scene* scene = kiln::Director::getInstance()->getRunningScene();
    if (!scene)
        return middles;
    std::vector<const Node*> open{scene};
    while (!open.empty()) {
        const Node* node = open.back();
        open.pop_back();
        if (!node->isVisible())
            continue;
        const auto* sprite = dynamic_cast<const kiln::Sprite*>(node);
        if (sprite && !sprite->isEmpty()) {
            const kiln::Size& size = node->getContentSize();
            // The box is measured in world space, so scale and rotation set on any ancestor count.
            Rect box = node->getNodeToWorldAffineTransform().apply(Rect(0, 0, size.width, size.height));
            Vec2 middle(box.getMidX(), box.getMidY());
            // Pictures covering half the screen or more, such as backgrounds, are no aim: on a
            // 1000 by 600 screen the limit is 300000, so a 600 by 500 picture is left out. Its
            // children are still visited.
            if (box.size.width * box.size.height < screen.size.width * screen.size.height / 2 &&
                screen.containsPoint(middle))
                middles.push_back(middle);
        }
        for (const Node* child : node->getChildren())
            open.push_back(child);
    }
    return middles;
}

RandomPlayer::Gesture RandomPlayer::backKey()
{
    Gesture g;
    g.what = "back";
    g.inputs.push_back({0, Kind::BACK, 0, Vec2()});
    g.frames = 1;
    return g;
}

Vec2 RandomPlayer::anywhere(const Rect& screen)
{
    return Vec2(between(screen.getMinX(), screen.getMaxX()), between(screen.getMinY(), screen.getMaxY()));
}

// Mostly one of the points, else anywhere.
Vec2 RandomPlayer::pick(const std::vector<Vec2>& points, const Rect& screen)
{
    // Draws 0 to 2 of the ten go anywhere, and so does an empty list, which keeps the index below
    // in range.
    if (points.empty() || between(0, 9) < 3)
        return anywhere(screen);
    return points[static_cast<size_t>(between(0, static_cast<int>(points.size()) - 1))];
}

RandomPlayer::Gesture RandomPlayer::tap(Vec2 at, const char* what)
{
    Gesture g;
    g.what = what;
    // At least one frame lies between down and up, so the game sees the finger held for a step.
    const int hold = between(1, 12);
    g.inputs.push_back({0, Kind::DOWN, 0, at});
    g.inputs.push_back({hold, Kind::UP, 0, at});
    g.frames = hold + between(1, 30);
    return g;
}

// A straight stroke, a scrub back and forth (stirring, rolling) or a wander,
// one move a frame; fast when few frames carry a long way.
RandomPlayer::Gesture RandomPlayer::drag(Vec2 from, Vec2 to, const Rect& screen, bool cancel)
{
    Gesture g;
    const int style = between(0, 2);
    g.what = cancel ? "cancelled drag" : style == 0 ? "stroke" : style == 1 ? "scrub" : "wander";
    const int moves = cancel ? between(1, 20) : between(2, 150);
    g.inputs.push_back({0, Kind::DOWN, 0, from});
    // All three are drawn whatever the style, though only the scrub uses them.
    const float amplitude = between(10.0f, 220.0f);
    const float cycles = between(1.0f, 12.0f);
    const float angle = between(0.0f, 6.2831853f);
    Vec2 at = from;
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        if (style == 0) {
            at = from + (to - from) * t;
        } else if (style == 1) {
            // The scrub swings about the start point and ignores the end point. With amplitude
            // 100, 2 cycles and 80 moves, move 10 has t = 0.125 and lies 100 away; move 20 is back
            // at the start.
            const float s = amplitude * std::sin(t * cycles * 6.2831853f);
            at = from + Vec2(std::cos(angle) * s, std::sin(angle) * s);
        } else {
            at = at + Vec2(between(-40.0f, 40.0f), between(-40.0f, 40.0f));
        }
        // Clamping comes before the push, and a wander takes its next step from the clamped point.
        at.x = std::clamp(at.x, screen.getMinX(), screen.getMaxX());
        at.y = std::clamp(at.y, screen.getMinY(), screen.getMaxY());
        g.inputs.push_back({i, Kind::MOVE, 0, at});
    }
    // The end may share a frame with the last move; being pushed after it, it is still applied
    // after it.
    g.inputs.push_back({moves + between(0, 5), cancel ? Kind::CANCEL : Kind::UP, 0, at});
    g.frames = g.inputs.back().frame + between(1, 20);
    return g;
}

RandomPlayer::Gesture RandomPlayer::twoFingers(const Aims& aims, const Rect& screen)
{
    Gesture g = drag(pick(aims.targets, screen), pick(aims.pictures, screen), screen, false);
    g.what = "two fingers";
    const int down = between(0, g.inputs.back().frame);
    const Vec2 second = pick(aims.targets, screen);
    g.inputs.push_back({down, Kind::DOWN, 1, second});
    g.inputs.push_back({down + between(1, 30), Kind::UP, 1, second});
    // The second finger's inputs were appended out of order. The stable sort keeps inputs of the
    // same frame in the order they were pushed.
    std::stable_sort(g.inputs.begin(), g.inputs.end(),
                     [](const Input& a, const Input& b) { return a.frame < b.frame; });
    // The second finger may outlast the drag: with a drag of 45 frames and a second lift at frame
    // 55, the length becomes 56.
    g.frames = std::max(g.frames, g.inputs.back().frame + 1);
    return g;
}

// One roll picks the gesture by rising thresholds, so the order of the tests matters. A roll of 82
// gives a cancelled drag; a roll of 10 with no targets falls through to a tap anywhere.
RandomPlayer::Gesture RandomPlayer::next(const Aims& aims, const Rect& screen)
{
    const std::vector<Vec2>& targets = aims.targets;
    const int roll = between(0, 99);
    if (roll < 30 && !targets.empty())
        return tap(targets[static_cast<size_t>(between(0, static_cast<int>(targets.size()) - 1))], "tap on a target");
    if (roll < 35)
        return tap(anywhere(screen), "tap anywhere");
    // Strokes from what takes a touch to what is shown: an ingredient into
    // the bowl, a tool over the dough.
    if (roll < 80)
        return drag(pick(targets, screen), pick(aims.pictures, screen), screen, false);
    if (roll < 83)
        return drag(pick(targets, screen), anywhere(screen), screen, true);
    if (roll < 86)
        return twoFingers(aims, screen);
    if (roll < 87)
        return backKey();
    // Both halves sit in one gesture, so the game is in the foreground again before the next one
    // is chosen.
    if (roll < 88) {
        Gesture g;
        g.what = "background and back";
        const int away = between(1, 40);
        g.inputs.push_back({0, Kind::BACKGROUND, 0, Vec2()});
        g.inputs.push_back({away, Kind::FOREGROUND, 0, Vec2()});
        g.frames = away + 1;
        return g;
    }
    // With no inputs, only the frame count holds back the next gesture, leaving the game to run
    // untouched.
    Gesture g;
    g.what = "pause";
    g.frames = between(5, 240);
    return g;
}
