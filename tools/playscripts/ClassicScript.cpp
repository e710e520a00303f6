#include "ClassicScript.h"

#include <vector>

namespace {

using P = ScriptPoint;

const char* const kFlavourNames[] = {"vanilla", "chocolate", "mint", "strawberry", "chocolate chips"};
const char* const kShapeNames[] = {"round", "heart", "cat", "star", "ginger", "tree"};
constexpr int kChocolateChips = 4;

// The mixing screen: where each ingredient rests once it has flown in (water,
// flour, salt, sugar; brown sugar, the flavour, butter, egg), and the bowl.
const P kIngredientPlaces[] = {{200, 750}, {485, 760}, {530, 535}, {540, 360},
                               {230, 770}, {500, 760}, {520, 518}, {518, 318}};
const char* const kIngredientNames[] = {"water", "flour", "salt", "sugar", "brown sugar", "flavour", "butter", "egg"};
const P kBowl{210, 430};
const P kSpoonRest{530, 480};
const P kMixerRest{430, 780};

// Seconds from a drop on the bowl until the other ingredients take touches
// again (the egg: until it is counted, the last of all).
double unfreezeAfter(int index, int flavour)
{
    const double times[] = {4.0, 4.0, 4.5, 4.0, 4.0, flavour == 0 ? 4.5 : 3.0, 3.5, 4.5};
    return times[index];
}

// Rolling: the pin at rest, and the dough's box (where moves count).
const P kPinRest{520, 750};
bool overDough(P p) { return p.x > 110 && p.x < 530 && p.y > 320 && p.y < 640; }
constexpr int kRollsToFinish = 800;
const P kCutterRest{380, 860};
// The cut spots, in the order they are cut: the walk from the last spot
// cuts the one the cutter touches first on each straight drag.
const P kCutOrder[] = {{475, 620}, {185, 620}, {475, 370}, {185, 370}};

// The ball screen: the scooper at rest, where it waits full over the bowl,
// the bowl, and the pan's spots in the order filled (the upper-left first,
// so no later drag crosses a free spot on its way).
const P kScooperRest{505, 730};
const P kScooperFull{266, 800};
const P kBallBowl{166, 750};
const P kPanOrder[] = {{200, 460}, {420, 460}, {200, 280}, {420, 280}};
constexpr int kBallRise = 100;

// The eat screen: the rows of bites that eat the decorated cookie up
// ("dec.png", 360 x 336 around the 300 x 280 cookie, standing at
// (350, 390)). The share eaten is counted on every fifth bite only, and
// after fifteen it is still short of 98 %: the middle row comes last.
const std::vector<int> kClassicBiteRows = {242, 322, 482, 402};

}  // namespace

void ClassicScript::write(const std::string& title)
{
    w.comment(title + "\n"
              "Written by tools/playscripts (see its CMakeLists.txt); regenerate, do not edit.\n"
              "TIME (seconds from the start) VERB ARGS; see docs/desktop-program.md. Every\n"
              "step below waits for its screen to take touches, with a small margin.");
    int entry = intro();
    entry = chooseFlavour(entry);
    const int toolsCalled = addIngredients(entry);
    entry = stir(toolsCalled);
    entry = choice.flavour == kChocolateChips ? scoopAndPress(entry) : rollAndCut(entry);
    finish(bake(entry));
}

int ClassicScript::intro()
{
    w.comment("Launch and home: the start button takes taps from about 11 s on.");
    w.tapnode(sec(12.0), "#0", "the start button: the intro story");
    w.comment("The intro story ends with the line chooser, whose board lands at about 53 s.");
    const int tap = sec(53.5);
    w.tapnode(tap, packSelector(kClassicPack), "the classic pack");
    // The pack is taken at the lift; the chooser reports it 1.58 s later and
    // the flavour screen enters then.
    return tap + kTapFrames + sec(kPackReported);
}

int ClassicScript::chooseFlavour(int entry)
{
    w.comment("The flavour screen enters at " + at(entry) + "; its cookies take taps 2.08 s on.\n"
              "The mixing screen follows 4.58 s after the tap.");
    const int tap = entry + sec(2.08 + kMargin);
    w.tapnode(tap, "pic:content/make/classic/choose/cookie" + std::to_string(choice.flavour) + ".png",
              kFlavourNames[choice.flavour]);
    return tap + 6 + sec(4.58);
}

int ClassicScript::addIngredients(int entry)
{
    w.comment("The mixing screen enters at " + at(entry) + ". Each ingredient is dragged from\n"
              "where it landed onto the bowl, as soon as the one before lets go of the\n"
              "others: the first four take touches 3.15 s in, the second four 2.65 s after\n"
              "the fourth is counted (5.0 s after its drop).");
    int frame = entry + sec(3.15 + kMargin);
    for (int i = 0; i < 8; ++i) {
        const int drop = w.drag(frame, kIngredientPlaces[i], kBowl, 10, kIngredientNames[i]);
        if (i == 3) {
            frame = drop + sec(5.0 + 2.65 + kMargin);
        } else if (i == 7) {
            w.comment("The egg is counted 4.5 s after its drop: the bowl is saved (\"mixture.png\")\n"
                      "and the tools fly in.");
            return drop + sec(unfreezeAfter(i, choice.flavour));
        } else {
            frame = drop + sec(unfreezeAfter(i, choice.flavour) + kMargin);
        }
    }
    return frame;
}

int ClassicScript::stir(int toolsCalled)
{
    // The spoon lands 1.65 s after the tools are called, the mixer 1.15 s;
    // a picked tool takes 1.0 s to reach the bowl.
    const int pick = toolsCalled + sec(1.65 + kMargin);
    w.comment(std::string("The ") + (choice.mixer ? "mixer" : "spoon") + " is picked, and stirs slowly once in the bowl.");
    w.tap(pick, choice.mixer ? kMixerRest : kSpoonRest, choice.mixer ? "the mixer" : "the spoon");
    const int down = pick + sec(1.0 + kMargin);
    // The tool comes to rest at (320, 430) (spoon) or (370, 580) (mixer);
    // the finger takes it above its middle and stirs round a 100-point
    // square in 10-point moves, one a frame: 600 points a second, a speed of
    // 7.5 with the default diagonal (slow: at most 8), the tool's point deep
    // inside the bowl all the way.
    const P start = choice.mixer ? P{370, 600} : P{320, 500};
    const std::vector<P> square = {start, {start.x + 100, start.y}, {start.x + 100, start.y + 100},
                                   {start.x, start.y + 100}};
    // At 7.5 the mix is done at the mixer's 747th sample and the spoon's 994th.
    const int samples = choice.mixer ? 747 : 994;
    const int moves = samples + 20;
    w.comment("Stirring: " + std::to_string(moves) + " moves of 10 points round a square, one a frame\n"
              "(a speed of 7.5). The mix is done at the " + std::to_string(samples) + "th, at " +
              at(down + samples) + ",\nand the next screen follows 2 s later.");
    w.stroke(down, square, 10, moves);
    w.shot(down + samples + sec(1.0), "stirred");
    return down + samples + sec(2.0);
}

int ClassicScript::rollAndCut(int entry)
{
    w.comment("The rolling screen enters at " + at(entry) + "; the pin takes touches 2.0 s in. It is\n"
              "dragged onto the dough and rolled up and down in 8-point moves, one a frame,\n"
              "until 800 moves have counted over the dough.");
    const int down = entry + sec(2.0 + kMargin);
    w.down(down, kPinRest);
    // Onto the dough in 20 moves, then up and down over its middle.
    std::vector<P> moves;
    const P top{320, 560};
    for (int i = 1; i <= 20; ++i)
        moves.push_back({kPinRest.x + (top.x - kPinRest.x) * i / 20, kPinRest.y + (top.y - kPinRest.y) * i / 20});
    for (const P& p : ScriptWriter::walkPoints({top, {320, 400}}, 8, kRollsToFinish))
        moves.push_back(p);
    int counted = 0, finish = 0, frame = down + 1;
    for (const P& p : moves) {
        w.move(frame, p);
        if (overDough(p) && ++counted == kRollsToFinish)
            finish = frame;
        ++frame;
    }
    w.up(frame, moves.back());

    w.comment("Rolling ends at " + at(finish) + ": the shape chooser swings in (3.08 s).");
    const int shapeTap = finish + sec(3.08 + kMargin);
    w.tapnode(shapeTap, std::string("pic:menu/shape_") + kShapeNames[choice.shape] + ".png", kShapeNames[choice.shape]);
    w.shot(shapeTap + 6 + sec(0.3), "shape_chosen");

    // The chooser reports 1.08 s after the tap, and the cutter takes touches
    // 1.08 s after that.
    int cut = shapeTap + 6 + sec(2.16 + kMargin);
    w.comment("The cutter, at rest at (380, 860), is dragged straight at each spot in turn; a\n"
              "cut takes over at the first spot it touches, lasts 3.0 s and sends the cutter\n"
              "home (1.0 s).");
    int lastCut = cut;
    for (const P& spot : kCutOrder) {
        w.drag(cut, kCutterRest, spot, 16);
        lastCut = cut;
        cut += 16 + sec(3.0 + 1.0 + kMargin);
    }
    // The fourth cut ends 3.0 s after it began, and the oven comes 3.5 s
    // after that.
    const int plate = lastCut + 16 + sec(3.0 + 2.0);
    w.shot(plate, "cookies_on_plate");
    return lastCut + 16 + sec(3.0 + 3.5);
}

int ClassicScript::scoopAndPress(int entry)
{
    w.comment("The ball screen enters at " + at(entry) + "; the scooper takes touches 1.0 s in.\n"
              "Four times: a drag into the bowl scoops (1.3 s), a drag from the bowl to a\n"
              "free spot on the pan drops a ball (2.5 s), and the scooper goes home (1.0 s).");
    int frame = entry + sec(kFade + kMargin);
    int lastDrop = frame;
    for (const P& spot : kPanOrder) {
        const int scooped = w.drag(frame, kScooperRest, kBallBowl, 12);
        const int dropAt = scooped + sec(1.3 + kMargin);
        lastDrop = w.drag(dropAt, kScooperFull, spot, 12);
        frame = lastDrop + sec(2.5 + 1.0 + kMargin);
    }
    // After the fourth drop the pan and the balls rise (0.5 s, 2.5 s after
    // the drop) and the balls take taps.
    int tap = lastDrop + sec(3.0 + kMargin);
    w.comment("The pan rises with the balls, and each is pressed with two taps; a ball\n"
              "takes the next tap 0.3 s after a press.");
    for (const P& spot : kPanOrder) {
        for (int i = 0; i < 2; ++i) {
            w.tap(tap, {spot.x, spot.y + kBallRise});
            tap += sec(0.5);
        }
    }
    const int lastUp = tap - sec(0.5) + 6;
    w.shot(lastUp + sec(1.0), "balls_pressed");
    return lastUp + sec(2.0);
}

int ClassicScript::bake(int entry)
{
    w.comment("The oven screen enters at about " + at(entry) + "; the tray slides in (1.0 s) and\n"
              "is dragged into the oven, which takes it in 0.5 s. The switch starts the 10 s\n"
              "bake; once baked, the switch again lets the tray out, and the decorating\n"
              "screen follows.");
    return bakeInOven(entry);
}

void ClassicScript::finish(int decorateEntry)
{
    int frame = decorate(decorateEntry, choice.decoration);
    if (choice.serve)
        frame = serve(frame);
    newFood(eatUp(frame, kClassicBiteRows, choice.photoAfterBites), choice.rating, choice.nextPack);
}
