#pragma once
#include <string>

#include "EndPlan.h"

// Plans one play-through of the classic cookie line, from launch through the
// intro story, and writes it as an input script: the flavour, the eight
// ingredients, a tool and a slow stir, then rolling, a shape and four cuts
// (or, for chocolate chips, four scoops and the pressed balls), the oven,
// decorating, serving if chosen, eating the cookie up, and next on to a new
// food.
//
// Times are planned from the screens' own timings on the placeholder pack
// and the default 640 x 960 screen, each with a margin, so that every touch
// lands after the screen takes it. Each step returns the frame its screen
// hands over to the next.
class ClassicScript : private EndPlan {
public:
    struct Choice {
        int flavour = 0;   // 0 to 4; 4 (chocolate chips) goes to the ball screen
        int shape = 0;     // the cutter, 0 to 5 (unused for chocolate chips)
        bool mixer = false;  // the electric mixer, else the spoon
        Decoration decoration = Decoration::Short;
        bool serve = false;  // served to a guest before it is eaten
        int photoAfterBites = 0;  // a photo on the eat screen after that many bites; 0: none
        Rating rating = Rating::NotNow;
        int nextPack = kClassicPack;  // the new food's line
    };

    ClassicScript(ScriptWriter& writer, Choice choice) : EndPlan(writer), choice(choice) {}

    void write(const std::string& title);

private:
    int intro();
    int chooseFlavour(int entry);
    int addIngredients(int entry);
    int stir(int toolsCalled);
    int rollAndCut(int entry);
    int scoopAndPress(int entry);
    // Returns the frame the decorating screen enters.
    int bake(int entry);
    void finish(int decorateEntry);

    Choice choice;
};
