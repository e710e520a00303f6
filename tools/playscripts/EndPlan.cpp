#include "EndPlan.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

using P = ScriptPoint;

// The decorating screen. The category bar drops in, the first category
// (icing) is chosen 3.0 s in, and the bar's teaser has scrolled back by
// 4.5 s. The item strip shows its items 130 apart from (110, 765); a choice
// takes a tap, and the next one waits this long.
constexpr double kDecorateReady = 4.5;
constexpr double kChoiceStep = 0.4;
P stripItem(int number) { return {110 + 130 * (number - 1), 765}; }
// A stroke of icing across the cookie, one move a frame.
const std::vector<P> kIcingStroke = {{200, 400}, {260, 420}, {320, 440}, {380, 420}, {440, 400}};
// Where fruit and sprinkles go on the cookie.
const P kFruitSpot{320, 330};
const P kSprinkleSpot{320, 480};
// A swipe along the bar brings its last categories in; the bar comes to
// rest 1.5 s after the lift.
const P kBarSwipeFrom{560, 860};
const P kBarSwipeTo{80, 860};
constexpr double kBarSettles = 1.5;
// Eat and serve take presses 1.0 s after next (every button waits that
// long after the one before); they land meanwhile.
constexpr double kButtonDebounce = 1.0;

// The serving screen: the plate rises to (350, 270) in 1.0 s; the first
// guest starts 1.0 s in, walks 3.5 s and waits 0.5 s later. A drop higher
// than 400 hands the food over; the guest takes it ("na", 1.0 s) and pays,
// and the third coin lands 2.0 s after that.
const P kPlateRest{350, 270};
const P kServeSpot{320, 600};
constexpr double kGuestWaits = 1.0 + 3.5 + 0.5;
constexpr double kGuestTakes = 1.0;
constexpr double kCoinsLand = 2.0;
// The end screens' back button lies under the menu button: its rim below
// it takes the tap.
const P kBackButtonRim{60, 757};

// The eat screen: every touch that ends on it takes a bite there. Five
// bites a row, 80 points apart, across the food; a bite every 0.25 s (a
// tap lasts 0.1 s). Eaten up, eat again drops in (2.0 s) and next shows.
const int kBiteColumns[] = {190, 270, 350, 430, 510};
constexpr double kBiteEvery = 0.25;
constexpr double kEatAgainLands = 2.0;
// The photo's answer comes the next frame and the save 0.01 s after it;
// the "saved" message then waits for its ok, which shrinks it away in
// 0.3 s.
constexpr double kMessageShrinks = 0.3;

// The line chooser's board lands 1.5 s after the chooser comes.
constexpr double kChooserLands = 1.5;

// The text reflowed into lines of at most 76 characters (78 with the
// comment's "# "); a line break in it starts a new line.
std::string wrapped(const std::string& text)
{
    constexpr size_t kWidth = 76;
    std::string out, line, word;
    std::istringstream lines(text);
    std::string given;
    bool first = true;
    while (std::getline(lines, given)) {
        if (!first)
            out += "\n";
        first = false;
        std::istringstream words(given);
        line.clear();
        while (words >> word) {
            if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
                out += line + "\n";
                line.clear();
            }
            line += (line.empty() ? "" : " ") + word;
        }
        out += line;
    }
    return out;
}

std::string seconds(double s)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f s", s);
    return text;
}

}  // namespace

int EndPlan::decorate(int entry, Decoration decoration)
{
    const bool full = decoration == Decoration::Full;
    w.comment(wrapped("The decorating screen enters at " + at(entry) +
                      ". The bars drop in, icing is chosen 3.0 s in and the bar's teaser has scrolled back "
                      "by 4.5 s. " +
                      (full ? "Icing is painted, fruit tapped onto the cookie, sprinkles poured and plate 2 "
                              "chosen after a swipe along the bar, each choice 0.4 s after the one before."
                            : "Icing is painted, and that is all.")));
    w.shot(entry + sec(kFade + kMargin), "decorate");
    int frame = entry + sec(kDecorateReady + kMargin);
    w.tap(frame, stripItem(1), "icing 1");
    frame = w.path(frame + sec(kChoiceStep), kIcingStroke, "a stroke of icing") + sec(kChoiceStep);
    if (full) {
        w.tapnode(frame, "pic:icon/fruit.png", "fruit");
        w.tap(frame += sec(kChoiceStep), stripItem(1), "fruit 1");
        w.tap(frame += sec(kChoiceStep), kFruitSpot, "onto the cookie");
        w.tapnode(frame += sec(kChoiceStep), "pic:icon/sprinkle.png", "sprinkles");
        w.tap(frame += sec(kChoiceStep), stripItem(1), "sprinkles 1");
        w.tap(frame += sec(kChoiceStep), kSprinkleSpot, "poured on this first tap");
        const int lift = w.drag(frame += sec(kChoiceStep), kBarSwipeFrom, kBarSwipeTo, 6, "the bar, swiped");
        frame = lift + sec(kBarSettles + kMargin);
        w.tapnode(frame, "pic:icon/plate.png", "plates");
        w.tap(frame += sec(kChoiceStep), stripItem(2), "plate 2");
        frame += sec(kChoiceStep);
    }
    w.comment("Next takes the bars away and saves the cookie as \"dec.png\"; eat and serve\nland.");
    w.tapnode(frame, "#7", "next");
    const int landed = frame + kTapFrames + sec(kButtonDebounce);
    w.shot(landed, "decorated");
    w.dump(landed);
    return landed + sec(kMargin);
}

int EndPlan::serve(int frame)
{
    const int entry = frame + kTapFrames;
    w.comment(wrapped("Serve pushes the serving screen, which enters at " + at(entry) +
                      ". The plate rises and the first guest walks in and waits 5.0 s in; the plate "
                      "dragged up to it is taken (1.0 s), three coins fly to the counter (stored at once "
                      "as \"Coint\") and land 2.0 s later. The back button then pops the decorating "
                      "screen back."));
    w.tapnode(frame, "#17", "serve");
    const int drop = w.drag(entry + sec(kGuestWaits + kMargin), kPlateRest, kServeSpot, 12, "the plate to the guest");
    w.shot(drop + sec(kGuestTakes + 0.6), "serving");
    const int back = drop + sec(kGuestTakes + kCoinsLand + kMargin);
    w.tap(back, kBackButtonRim, "back, on the rim below the menu button");
    return back + kTapFrames + sec(kMargin);
}

int EndPlan::eatUp(int frame, const std::vector<int>& rows, int photoAfter)
{
    const int entry = frame + kTapFrames;
    std::vector<P> bites;
    for (int y : rows)
        for (int x : kBiteColumns)
            bites.push_back({x, y});
    std::string rowText;
    for (int y : rows)
        rowText += (rowText.empty() ? "" : ", ") + std::to_string(y);
    w.comment(wrapped("Eat pushes the eat screen, which enters at " + at(entry) + ". A bite every " +
                      seconds(kBiteEvery) + ", " + std::to_string(bites.size()) +
                      " in all, five a row on the rows at y " + rowText +
                      "; the last one eats the food up: the cheer, eat again drops in and next shows." +
                      (photoAfter > 0 ? " After " + std::to_string(photoAfter) +
                                            " bites the photo: the permission is granted the next frame, "
                                            "the album saves the bitten food, and the message's ok."
                                      : std::string())));
    w.tapnode(frame, "#16", "eat");
    int bite = entry + sec(kFade + kMargin);
    for (size_t i = 0; i < bites.size(); ++i) {
        if (photoAfter > 0 && static_cast<int>(i) == photoAfter) {
            w.tapnode(bite, "#10", "the photo");
            const int ok = bite + kTapFrames + sec(kMargin);
            w.tapnode(ok, "#99", "ok");
            bite = ok + kTapFrames + sec(kMessageShrinks + kMargin);
        }
        w.tap(bite, bites[i], i + 1 == bites.size() ? "eaten up" : "");
        bite += sec(kBiteEvery);
    }
    const int eaten = bite - sec(kBiteEvery) + kTapFrames;
    w.shot(eaten + sec(kEatAgainLands), "eaten");
    return eaten + sec(kEatAgainLands + kMargin);
}

void EndPlan::newFood(int frame, Rating rating, int pack)
{
    const bool rate = rating == Rating::Rate;
    const int prompt = frame + kTapFrames;
    w.comment(wrapped("Next: the rate prompt comes at " + at(prompt) + " and is answered \"" +
                      (rate ? "rate" : "not now") + "\"; the line chooser follows, its board lands 1.5 s "
                      "later, and the " + (pack == kClassicPack ? "classic" : "caramel") +
                      " pack is chosen. Every screen below is let go: the new food's first screen is alone "
                      "on the stack."));
    w.tapnode(frame, "#7", "next");
    w.shot(prompt + 1, "rate_prompt");
    const int answer = prompt + sec(kMargin);
    w.tapnode(answer, rate ? "pic:dialog/btn_sure.png" : "pic:dialog/btn_notnow.png", rate ? "rate" : "not now");
    const int landed = answer + kTapFrames + sec(kChooserLands);
    w.shot(landed, "line_chooser");
    const int tap = landed + sec(kMargin);
    w.tapnode(tap, packSelector(pack), pack == kClassicPack ? "the classic pack" : "the caramel pack");
    const int entry = tap + kTapFrames + sec(kPackReported);
    w.comment("The new food's first screen enters at " + at(entry) + ".");
    w.shot(entry + sec(kFade + kMargin), "new_food");
    w.dump(entry + sec(kFade + kMargin));
}
