/*
 * Formats log lines and passes them to standard error and to one replaceable sink, both reached
 * through function-local statics so logging works during static initialisation too.
 */
#include "kiln/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace kiln {
namespace {
// Never destroyed: caches that are themselves function-local statics log
// from their destructors at process exit, whatever order they were made in.
LogSink& sink()
{
    static LogSink* s = new LogSink();
    return *s;
}
bool& toStderr()
{
    static bool enabled = true;
    return enabled;
}
}  // namespace

void logString(const std::string& line)
{
    if (toStderr())
        std::fprintf(stderr, "%s\n", line.c_str());
    // An empty std::function throws when called, so a missing sink is skipped.
    if (sink())
        sink()(line);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, and it uses up its argument list, so it runs on a copy. The
    // buffer has one extra byte for the terminator, which is left out of the line.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buffer(static_cast<size_t>(n) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        line.assign(buffer.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logString(line);
}

LogSink setLogSink(LogSink s)
{
    LogSink old = std::move(sink());
    sink() = std::move(s);
    return old;
}

void setLogToStderr(bool enabled) { toStderr() = enabled; }

void assertLog(const char* message, const char* file, const char* function, int line)
{
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", file, function, line);
}

}  // namespace kiln
