// The desktop program: runs the game in a window, or headless.
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "GameApplication.h"

int main(int argc, char** argv)
{
    desktop::Options options;
    std::string error;
    if (!desktop::CommandLine::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "bakewise: %s\n\n%s", error.c_str(), desktop::CommandLine::usage().c_str());
        // Exit code 2 marks a bad command line, reported on stderr; asking for help prints to
        // stdout and counts as success.
        return 2;
    }
    if (options.help) {
        std::fputs(desktop::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    // Locals are destroyed in reverse order, so app outlives the host that runs it.
    GameApplication app;
    desktop::DesktopHost host(options);
    return host.run(app);
}
