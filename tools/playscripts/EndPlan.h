#pragma once
#include <vector>

#include "ScriptPlan.h"

// The screens at the end of a food, which the plans of both lines share:
// decorating the classic cookie, serving it to a guest, eating it up, and
// next on to a new food through the rate prompt and the line chooser.
//
// As in the rest of a plan, each step waits for its screen to take touches,
// from the screens' own timings on the placeholder pack and the default
// 640 x 960 screen, with the margin, and returns the frame from which the
// screen it ends on takes the next touch.
class EndPlan : protected ScriptPlan {
public:
    enum class Decoration {
        Full,   // icing painted, fruit and sprinkles on the cookie, plate 2
        Short,  // icing painted, nothing else
    };
    enum class Rating {
        NotNow,  // "not now": asked again next time
        Rate,    // "rate": the rating page, and never asked again
    };
    // The line chooser's packs.
    static constexpr int kClassicPack = 0;
    static constexpr int kCaramelPack = 1;

protected:
    explicit EndPlan(ScriptWriter& writer) : ScriptPlan(writer) {}

    // The decorating screen entered at `entry`: the decoration, then next,
    // which saves "dec.png" and brings eat and serve (shot and dumped).
    // Returns the frame from which eat and serve take presses.
    int decorate(int entry, Decoration decoration);
    // Serve pressed at `frame` on the decorating screen: the serving screen,
    // the plate dragged to the first guest, the coins, and the back button
    // to the decorating screen. Returns the frame from which it takes
    // presses again.
    int serve(int frame);
    // Eat pressed at `frame` (the decorating screen's or the caramel
    // display's eat button): the eat screen, and a bite at each point of
    // the rows at `rows` in turn (five a row), the last one eating the food
    // up; with `photoAfter` above 0, a photo for the album after that many
    // bites. Returns the frame from which next takes a press.
    int eatUp(int frame, const std::vector<int>& rows, int photoAfter);
    // Next pressed at `frame` on an end screen: the rate prompt answered,
    // then the line chooser and `pack`. The chosen line's first screen is
    // shot and dumped once it takes touches: the end of a script.
    void newFood(int frame, Rating rating, int pack);
};
