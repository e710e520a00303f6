#pragma once
#include <string>

#include "ScriptPlan.h"

// Plans one play-through of the classic cookie line, from launch through the
// intro story, and writes it as an input script: the flavour, the eight
// ingredients, a tool and a slow stir, then rolling, a shape and four cuts
// (or, for chocolate chips, four scoops and the pressed balls), and the
// oven, into the decorating screen.
//
// Times are planned from the screens' own timings on the placeholder pack
// and the default 640 x 960 screen, each with a margin, so that every touch
// lands after the screen takes it. Each step returns the frame its screen
// hands over to the next.
class ClassicScript : private ScriptPlan {
public:
    struct Choice {
        int flavour = 0;   // 0 to 4; 4 (chocolate chips) goes to the ball screen
        int shape = 0;     // the cutter, 0 to 5 (unused for chocolate chips)
        bool mixer = false;  // the electric mixer, else the spoon
    };

    ClassicScript(ScriptWriter& writer, Choice choice) : ScriptPlan(writer), choice(choice) {}

    void write(const std::string& title);

private:
    int intro();
    int chooseFlavour(int entry);
    int addIngredients(int entry);
    int stir(int toolsCalled);
    int rollAndCut(int entry);
    int scoopAndPress(int entry);
    void bake(int entry);

    Choice choice;
};
