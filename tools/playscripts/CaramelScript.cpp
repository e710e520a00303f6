#include "CaramelScript.h"

#include <string>
#include <vector>

namespace {

using P = ScriptPoint;

// The melting screen: where the butter, the brown sugar and the golden
// syrup rest once landed, and the pan. A container is taken 40 points below
// its middle and counts as dropped when its middle is over the pan.
struct Container {
    const char* name;
    P rest;
    // From the drop until the others take touches again.
    double unfreeze;
};
const Container kContainers[] = {
    {"butter", {150, 780}, 3.5},
    {"brown sugar", {340, 830}, 4.0},
    {"golden syrup", {516, 820}, 4.5},
};
constexpr int kTakenBelow = 40;
const P kPan{365, 400};
const P kSpoonRest{320, 750};
const P kSpoonInPan{365, 500};
const P kSpoonSettled{415, 500};
constexpr int kMeltMoves = 500;

// The mixing screen: the flour and the caramel pan where they land, the
// bowl, the mixer at rest and where it stands once picked.
const P kFlour{450, 790};
const P kCaramelPan{430, 780};
const P kBowl{320, 430};
const P kMixerRest{224, 760};
const P kMixerInBowl{370, 580};
// At a speed of 7.5 the mixer's bar is full at its 751st sample, one after
// the 750th that brings the last batter picture; the first move after the
// pick is not measured.
constexpr int kMixerSamples = 751;

// The ball screen: the bowl the ball is taken from, the floured spot's
// middle, and the tray's places in the order filled; once the tray has gone
// down 400 points each ball stands there minus 400. The sugar dish.
const P kBallBowl{142, 480};
const P kRollingSpot{450, 350};
const P kTrayPlaces[] = {{152, 713}, {320, 713}, {488, 713}, {152, 857}, {320, 857}, {488, 857}};
constexpr int kTrayDrop = 400;
constexpr int kRubMoves = 180;
const P kSugarDish{320, 730};

// Moves beyond the count that finishes a step: they count for nothing, and
// keep the plan clear of an off-by-one.
constexpr int kSpareMoves = 10;

// The eat screen: the rows of bites that eat the caramel cookie (360 x 220,
// standing at (350, 390)) up.
const std::vector<int> kCaramelBiteRows = {300, 380, 460};

}  // namespace

void CaramelScript::write()
{
    const int melting = head();
    const int mixing = meltSugar(melting);
    const int toolsCalled = addFlourAndCaramel(mixing);
    const int balls = stir(toolsCalled);
    const int oven = makeBalls(balls);
    w.comment("The oven screen enters at about " + at(oven) + "; the tray slides in (1.0 s) and is\n"
              "dragged into the oven, which takes it in 0.5 s. The switch starts the 10 s\n"
              "bake; once baked, the switch again lets the tray out, and the display follows.");
    const int eat = display(bakeInOven(oven));
    newFood(eatUp(eat, kCaramelBiteRows, 0), Rating::NotNow, kClassicPack);
}

int CaramelScript::head()
{
    w.comment("The playthrough that `bash scripts/play.sh` plays headless.\n"
              "TIME (seconds from the start) VERB ARGS; see docs/desktop-program.md.\n"
              "It plays from launch through the home screen and the intro story into the\n"
              "caramel line, the whole of it: melting, mixing, the balls, the oven and the\n"
              "display; the cookie is eaten up, and next leads on to the classic line.\n"
              "Written by tools/playscripts (see its CMakeLists.txt); regenerate, do not edit.\n"
              "The half second in the background (4.0 to 4.5 s) runs no frames of the game:\n"
              "from then on the trace's frames are 30 behind the script's (a line at time t\n"
              "acts in the trace's frame round(60 t) - 30). Times below are the script's.");

    w.comment("Launch: the loading screen (orange, the loading animation) is on the stage.");
    w.shot(sec(0.5), "launch");
    w.dump(sec(1.0));

    w.comment("A few taps in the middle and the corners of the design space: the loading\n"
              "screen takes no touches.");
    w.tap(sec(2.0), {320, 480});
    w.shot(sec(2.2), "tap_centre");
    w.tap(sec(2.5), {60, 900});
    w.tap(sec(3.0), {580, 60});

    w.comment("The back key (the loading screen has no back handling), and a trip to the\n"
              "background and back: the animation stands still meanwhile and goes on.");
    w.back(sec(3.5));
    w.background(sec(4.0));
    w.foreground(sec(4.5));

    w.comment("The animation ends 5.3 s after the first frame (plus the time spent in the\n"
              "background): the home screen enters at about 5.8 s and fades in through\n"
              "white over 1 s.");
    w.shot(sec(5.0), "loading_late");
    w.shot(sec(7.5), "home");
    w.dump(sec(7.5));

    w.comment("Home: the character walks in (1 to 3 s after the screen entered), the\n"
              "buttons come in at 3.5 s and the logo drops at 5 s; the start button takes\n"
              "taps from 5.2 s.");
    w.shot(sec(9.5), "home_walk_in");
    w.tapnode(sec(11.0), "#19", "the privacy button: the address opened is traced");
    w.shot(sec(11.5), "home_title");
    w.tapnode(sec(12.0), "#0", "the start button: the intro story fades in");

    w.comment("The intro story (times below are about 12.0 s + the story's own): the\n"
              "first thought cloud, the second, the phone flying in, the chat, the\n"
              "ending's stars and the line chooser, whose board lands 1.5 s after it\n"
              "comes.");
    w.shot(sec(15.5), "story_first_cloud");
    w.shot(sec(23.0), "story_second_cloud");
    w.shot(sec(28.5), "story_phone");
    w.shot(sec(36.0), "story_chat");
    w.shot(sec(50.5), "story_stars");
    w.shot(sec(53.0), "chooser");
    const int tap = sec(53.5);
    w.tapnode(tap, packSelector(kCaramelPack), "the caramel pack");
    w.shot(sec(54.5), "chooser_chosen");

    // The pack is taken at the lift; the chooser reports it 1.58 s later and
    // the melting screen enters then.
    const int entry = tap + kTapFrames + sec(kPackReported);
    w.comment("1.58 s after the tap the caramel line's first screen fades in.");
    w.shot(sec(57.0), "caramel_first_screen");
    w.dump(sec(57.0));
    return entry;
}

int CaramelScript::meltSugar(int entry)
{
    w.comment("The melting screen enters at " + at(entry) + ". The pan slides onto the stove, and\n"
              "the butter, the brown sugar and the golden syrup fly in; all three take\n"
              "touches 3.15 s in. Each is dragged onto the pan as soon as the one before\n"
              "lets go of the others (3.5 s after the butter's drop, 4.0 s after the\n"
              "sugar's); the syrup's pour ends 5.5 s after its drop.");
    int frame = entry + sec(3.15 + kMargin);
    int lastDrop = frame;
    for (const Container& c : kContainers) {
        lastDrop = w.drag(frame, {c.rest.x, c.rest.y - kTakenBelow}, {kPan.x, kPan.y - kTakenBelow}, 10, c.name);
        frame = lastDrop + sec(c.unfreeze + kMargin);
    }

    // The spoon is made when the third container has gone and lands 1.65 s
    // later. It goes into the pan on the move that brings the finger over
    // the pan and settles there in 1.0 s, taking no touch meanwhile.
    const int spoon = lastDrop + sec(5.5 + 1.65 + kMargin);
    w.comment("The spoon flies in once the syrup has gone; dragged over the pan, it settles in\n"
              "1.0 s.");
    const int down = w.drag(spoon, kSpoonRest, kSpoonInPan, 10, "the spoon") + sec(1.0 + kMargin);
    const int melted = down + kMeltMoves;
    w.comment("Stirring: moves of 20 points to and fro over the pan, one a frame. Each turns\n"
              "the caramel; the " + std::to_string(kMeltMoves) + "th, at " + at(melted) +
              ", melts it, and the mixing screen follows\n2 s later.");
    w.stroke(down, {kSpoonSettled, {kSpoonSettled.x + 20, kSpoonSettled.y}}, 20, kMeltMoves + kSpareMoves);
    w.shot(melted + sec(1.0), "melted");
    return melted + sec(2.0);
}

int CaramelScript::addFlourAndCaramel(int entry)
{
    w.comment("The mixing screen enters at " + at(entry) + ". The bowl rolls in and the flour flies\n"
              "in; it takes touches 2.15 s in. Its pour takes 5.0 s, and the caramel pan\n"
              "then flies in and takes touches on landing, 1.65 s later. Its pour takes\n"
              "5.5 s: the bowl is saved (\"carame_mixture.png\") and the tools fly in.");
    const int flourDrop = w.drag(entry + sec(2.15 + kMargin), kFlour, kBowl, 10, "the flour");
    const int panDrop = w.drag(flourDrop + sec(5.0 + 1.65 + kMargin), kCaramelPan, kBowl, 10, "the caramel pan");
    return panDrop + sec(5.5);
}

int CaramelScript::stir(int toolsCalled)
{
    // The mixer lands 1.15 s after the tools are called; once picked it
    // takes 1.0 s to reach the bowl.
    const int pick = toolsCalled + sec(1.15 + kMargin);
    w.comment("The mixer is picked, and stirs slowly once in the bowl.");
    w.tap(pick, kMixerRest, "the mixer");
    const int down = pick + sec(1.0 + kMargin);
    // 10-point moves one a frame: 600 points a second, a speed of 7.5 with
    // the default diagonal (slow: at most 8).
    const int moves = 1 + kMixerSamples;
    const int done = down + moves;
    w.comment("Stirring: " + std::to_string(moves + kSpareMoves) +
              " moves of 10 points to and fro, one a frame (a speed of 7.5).\n"
              "The first is not measured; the mix is done on move " + std::to_string(moves) + ", at " + at(done) +
              ",\nand the ball screen follows 2 s later.");
    w.stroke(down, {kMixerInBowl, {kMixerInBowl.x + 10, kMixerInBowl.y}}, 10, moves + kSpareMoves);
    w.shot(done + sec(1.0), "stirred");
    return done + sec(2.0);
}

int CaramelScript::makeBalls(int entry)
{
    w.comment("The ball screen enters at " + at(entry) + "; the ball takes touches 1.0 s in. Six\n"
              "times: the ball is taken from the bowl onto the floured spot, rubbed to and\n"
              "fro over it until it has rolled (" + std::to_string(kRubMoves) + " moves, one a frame), and carried on by\n"
              "the same finger straight to a free place on the tray.");
    int frame = entry + sec(kFade + kMargin);
    int lastPlace = frame;
    for (const P& place : kTrayPlaces) {
        w.down(frame, kBallBowl);
        // Onto the spot in one move: the ball is centred there, and from then
        // on every move over it counts as a rub.
        w.move(frame + 1, kRollingSpot);
        // To and fro from the middle: after an even number of moves the
        // finger is back over the ball's middle, so the rolled ball, which the
        // finger then carries, lands where the finger goes. The move to the
        // place is one move too: only its end may touch a place's box.
        static_assert(kRubMoves % 2 == 0 && kSpareMoves % 2 == 0, "the finger must end over the ball's middle");
        const int end = w.walk(frame + 2, {kRollingSpot, {kRollingSpot.x + 20, kRollingSpot.y}}, 20,
                               kRubMoves + kSpareMoves);
        w.move(end, place);
        w.up(end + 1, place);
        lastPlace = end;
        frame = end + 1 + sec(0.2);
    }

    // The tray goes down (0.5 s on, for 0.8 s); the sugar takes touches 1.0 s
    // after the sixth ball.
    int drag = lastPlace + sec(1.3 + kMargin);
    w.comment("The tray goes down with the balls and the sugar dish comes. For each ball, the\n"
              "sugar is dragged onto it and a tap presses it.");
    int lastTap = drag;
    for (const P& place : kTrayPlaces) {
        const P ball{place.x, place.y - kTrayDrop};
        const int up = w.drag(drag, kSugarDish, ball, 10);
        lastTap = up + 2;
        w.tap(lastTap, ball);
        drag = lastTap + kTapFrames + sec(0.2);
    }
    const int pressed = lastTap + kTapFrames;
    w.shot(pressed + sec(1.0), "balls_pressed");
    return pressed + sec(2.0);
}

int CaramelScript::display(int entry)
{
    w.comment("The display enters at about " + at(entry) + "; eat and serve jump in 1.5 s in\n"
              "(for 1.0 s).");
    w.shot(entry + sec(2.5), "display");
    return entry + sec(2.5 + kMargin);
}
