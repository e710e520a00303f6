#pragma once
#include <string>
#include <vector>

// Usage analytics. On the desktop nothing leaves the machine: every event is
// logged, kept in memory (tests read it back) and traced as "analytics"
// {"name"}.
class Analytics {
public:
    static void sendScreenEvent(const std::string& name);
    // The session ends (the child quit); logged and counted.
    static void endSession();

    static const std::vector<std::string>& getScreenEvents();
    static int getEndSessionCount();
    static void clearRecord();
};
