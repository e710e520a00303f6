/*
 * Copies trace events into a file, one line each, from open() until close(). open() registers
 * write() on the trace bus and, if no log sink was set, adds one that turns log lines into "log"
 * events, which reach write() the same way. close() undoes both before it closes the file.
 */
#include "TraceWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"

namespace desktop {

TraceWriter::~TraceWriter() { close(); }

bool TraceWriter::open(const std::string& path)
{
    // Reopening first drops the old file, listener and sink, so events are not written twice.
    close();
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
    }
    _file = std::fopen(path.c_str(), "wb");
    if (!_file) {
        kiln::log("trace file %s cannot be written: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // The listener holds this object's address, so it must be removed before the object dies; the
    // destructor does so through close().
    _listener = kiln::Trace::getInstance()->addListener([this](const nlohmann::json& e) { write(e); });
    kiln::LogSink previous = kiln::setLogSink([](const std::string& line) {
        kiln::Trace::getInstance()->emit("log", {{"text", line}});
    });
    // Someone else's sink (a test's) stays; ours is only for the program.
    if (previous) {
        // Setting a sink returns the one it replaced, which is how an existing sink is discovered
        // and put back.
        kiln::setLogSink(std::move(previous));
    } else {
        _ownsLogSink = true;
    }
    return true;
}

void TraceWriter::close()
{
    if (!_file)
        return;
    if (_ownsLogSink)
        kiln::setLogSink(nullptr);
    _ownsLogSink = false;
    kiln::Trace::getInstance()->removeListener(_listener);
    _listener = 0;
    std::fclose(_file);
    _file = nullptr;
}

std::string TraceWriter::toLine(const nlohmann::json& event)
{
    // An indent of -1 keeps the event on one line. The default error handler would throw on
    // invalid UTF-8.
    return event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TraceWriter::write(const nlohmann::json& event)
{
    // A log line raised while writing would come back here.
    if (!_file || _writing)
        return;
    if (!_skipped.empty()) {
        auto ev = event.find("ev");
        // An event without a string "ev" cannot be skipped by name, so it is written.
        if (ev != event.end() && ev->is_string() && _skipped.count(ev->get<std::string>()))
            return;
    }
    _writing = true;
    std::string line = toLine(event);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), _file);
    std::fflush(_file);
    _writing = false;
}

}  // namespace desktop
