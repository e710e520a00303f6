#pragma once
#include <functional>
#include <string>

namespace kiln {

// The engine log. Every line goes to standard error and to the sink, which
// tests use to see what was logged.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logString(const std::string& line);

using LogSink = std::function<void(const std::string& line)>;
// Replaces the sink; returns the one it replaced.
LogSink setLogSink(LogSink sink);
void setLogToStderr(bool enabled);

// A failed assertion is logged with its source location; the program goes on.
void assertLog(const char* message, const char* file, const char* function, int line);

}  // namespace kiln

#define KILN_ASSERT_LOG(cond, msg)                                          \
    do {                                                                    \
        if (!(cond))                                                        \
            ::kiln::assertLog((msg), __FILE__, __func__, __LINE__);         \
    } while (0)
