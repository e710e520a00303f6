// The desktop program's command line: the input is the arguments, one a
// line. A command line that parses gives options inside their ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty())
        args.push_back(arg);
    desktop::Options options;
    std::string error;
    // With and without a display, by the input's length.
    const bool hasDisplay = size % 2 == 1;
    if (!desktop::CommandLine::parse(args, options, error, hasDisplay)) {
        if (error.empty())
            fuzz::FuzzEnvironment::fail("a refused command line without a message");
        return 0;
    }
    if (options.width <= 0 || options.height <= 0 || options.shotEvery < 0 || !(options.diagonal > 0) ||
        (options.seconds >= 0 && options.frames >= 0) || (!hasDisplay && !options.headless))
        fuzz::FuzzEnvironment::fail("a command line accepted with options out of range");
    options.stopFrame();
    return 0;
}
