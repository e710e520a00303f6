#pragma once
#include <string>
#include <vector>

#include "kiln/base/Log.h"

namespace platformtest {

// Collects the engine log while it lives and keeps it off the console.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    // True when some line contains `text`.
    bool contains(const std::string& text) const;
    void clear() { _lines.clear(); }

private:
    std::vector<std::string> _lines;
    kiln::LogSink _previous;
};

}  // namespace platformtest
