/*
 * Swaps the engine's log sink for one that stores lines; the destructor puts the former sink back,
 * so nested captures must end in reverse order.
 */
#include "LogCapture.h"

namespace platformtest {

LogCapture::LogCapture()
{
    _previous = kiln::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    kiln::setLogToStderr(false);
}

LogCapture::~LogCapture()
{
    kiln::setLogToStderr(true);
    kiln::setLogSink(std::move(_previous));
}

bool LogCapture::contains(const std::string& text) const
{
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

}  // namespace platformtest
