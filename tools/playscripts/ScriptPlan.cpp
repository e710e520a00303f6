#include "ScriptPlan.h"

#include <cstdio>

namespace {

// The oven screen: the tray on arrival, the oven (inside its door).
const ScriptPoint kTrayRest{320, 230};
const ScriptPoint kOven{320, 400};

}  // namespace

std::string ScriptPlan::at(int frame)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f s", frame / 60.0);
    return text;
}

std::string ScriptPlan::packSelector(int pack)
{
    return "pic:content/choose/make" + std::to_string(pack) + "_0.png";
}

int ScriptPlan::bakeInOven(int entry)
{
    // The tray slides in during the fade (1.0 s) and the oven takes it in
    // 0.5 s once dropped inside the door.
    const int drop = w.drag(entry + sec(kFade + kMargin), kTrayRest, kOven, 10);
    const int on = drop + sec(0.5 + kMargin);
    w.tapnode(on, "switch1", "switch on");
    w.shot(on + sec(5.0), "baking");
    const int off = on + 6 + sec(10.0 + kMargin);
    w.tapnode(off, "switch1", "switch off");
    // The tray comes out (1.1 s), the finish plays (2.0 s).
    return off + 6 + sec(1.1 + 2.0);
}
