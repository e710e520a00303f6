// Writes the input scripts that play the classic cookie line into a folder
// (desktop/scripts when called as its CMakeLists.txt says).
#include <cstdio>
#include <fstream>
#include <string>

#include "ClassicScript.h"
#include "ScriptWriter.h"

namespace {

bool writeScript(const std::string& path, const std::string& title, ClassicScript::Choice choice)
{
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        std::fprintf(stderr, "playscripts: cannot write %s\n", path.c_str());
        return false;
    }
    ScriptWriter writer(out);
    ClassicScript(writer, choice).write(title);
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
        std::fprintf(stderr, "usage: playscripts FOLDER (writes classic_vanilla.txt and classic_chips.txt)\n");
        return 2;
    }
    const std::string folder = argv[1];
    ClassicScript::Choice vanilla;
    vanilla.flavour = 0;
    vanilla.shape = 3;
    vanilla.mixer = false;
    ClassicScript::Choice chips;
    chips.flavour = 4;
    chips.mixer = true;
    const bool ok =
        writeScript(folder + "/classic_vanilla.txt",
                    "The classic line with vanilla: the spoon, rolling, the star cutter, the oven.", vanilla) &&
        writeScript(folder + "/classic_chips.txt",
                    "The classic line with chocolate chips: the mixer, the balls, the oven.", chips);
    return ok ? 0 : 1;
}
