// Writes the committed input scripts into a folder (desktop/scripts when
// called as its CMakeLists.txt says): the playthrough of the caramel line
// and the two scripts of the classic line, each played to the end of its
// food and on to the first screen of the next.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "CaramelScript.h"
#include "ClassicScript.h"
#include "ScriptWriter.h"

namespace {

bool writeScript(const std::string& path, const std::function<void(ScriptWriter&)>& plan)
{
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "playscripts: cannot write %s\n", path.c_str());
        return false;
    }
    ScriptWriter writer(out);
    plan(writer);
    out.close();
    if (!out) {
        std::fprintf(stderr, "playscripts: writing %s failed\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: playscripts FOLDER (writes playthrough.txt, classic_vanilla.txt and classic_chips.txt)\n");
        return 2;
    }
    const std::string folder = argv[1];
    ClassicScript::Choice vanilla;
    vanilla.flavour = 0;
    vanilla.shape = 3;
    vanilla.mixer = false;
    vanilla.decoration = EndPlan::Decoration::Full;
    vanilla.serve = true;
    vanilla.photoAfterBites = 10;
    vanilla.rating = EndPlan::Rating::NotNow;
    vanilla.nextPack = EndPlan::kCaramelPack;
    ClassicScript::Choice chips;
    chips.flavour = 4;
    chips.mixer = true;
    chips.decoration = EndPlan::Decoration::Short;
    chips.rating = EndPlan::Rating::Rate;
    chips.nextPack = EndPlan::kClassicPack;
    const bool ok =
        writeScript(folder + "/playthrough.txt", [](ScriptWriter& w) { CaramelScript(w).write(); }) &&
        writeScript(folder + "/classic_vanilla.txt",
                    [&](ScriptWriter& w) {
                        ClassicScript(w, vanilla)
                            .write("The classic line with vanilla: the spoon, rolling, the star cutter, the oven;\n"
                                   "decorated in full, served, eaten up with a photo, then the caramel line.");
                    }) &&
        writeScript(folder + "/classic_chips.txt", [&](ScriptWriter& w) {
            ClassicScript(w, chips).write("The classic line with chocolate chips: the mixer, the balls, the oven;\n"
                                          "a short decoration, eaten up, rated, then the classic line again.");
        });
    return ok ? 0 : 1;
}
