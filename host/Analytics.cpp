/*
 * Logs usage events and keeps them in one record shared by the whole process; a screen event is
 * also traced if the trace has listeners.
 */
#include "Analytics.h"

#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"

namespace {

struct Record {
    std::vector<std::string> screens;
    int endSessions = 0;
};

Record& record()
{
    static Record r;
    return r;
}

}  // namespace

void Analytics::sendScreenEvent(const std::string& name)
{
    kiln::log("Analytics: screen %s", name.c_str());
    record().screens.push_back(name);
    kiln::Trace* trace = kiln::Trace::getInstance();
    if (trace->hasListeners())
        trace->emit("analytics", {{"name", name}});
}

void Analytics::endSession()
{
    kiln::log("Analytics: end of session");
    ++record().endSessions;
}

// Returns the live list, not a copy: later events show up in it and clearRecord empties it.
const std::vector<std::string>& Analytics::getScreenEvents() { return record().screens; }

int Analytics::getEndSessionCount() { return record().endSessions; }

void Analytics::clearRecord() { record() = Record(); }
