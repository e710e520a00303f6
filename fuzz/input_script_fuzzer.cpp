// The desktop program's input script parser: whatever the text, the events
// come out in dispatch order, each at frame 1 or later.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    desktop::InputScript script;
    script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    const auto& events = script.events();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].frame < 1)
            fuzz::FuzzEnvironment::fail("an event before frame 1");
        if (i > 0 && (events[i].frame < events[i - 1].frame ||
                      (events[i].frame == events[i - 1].frame && events[i].line < events[i - 1].line)))
            fuzz::FuzzEnvironment::fail("events out of dispatch order");
        desktop::InputScript::verbName(events[i].verb);
    }
    if (script.lastFrame() != (events.empty() ? 0 : events.back().frame))
        fuzz::FuzzEnvironment::fail("the last frame is not the last event's");
    return 0;
}
