#pragma once
#include <cstdio>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace desktop {

// Writes every event of the engine's trace bus into a file as one JSON line,
// flushed at once, so a run that is killed still leaves every event before
// the kill. Lines logged through kiln::log while it is open are traced too,
// as "log" events.
class TraceWriter {
public:
    TraceWriter() = default;
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // Replaces the file, making its folder if needed. False (and logged)
    // when it cannot be written.
    bool open(const std::string& path);
    // Events by these names are left out of the file.
    void skipEvents(std::set<std::string> names) { _skipped = std::move(names); }
    void close();
    bool isOpen() const { return _file != nullptr; }

    // One event as its line (no newline); invalid UTF-8 is replaced.
    static std::string toLine(const nlohmann::json& event);

private:
    void write(const nlohmann::json& event);

    std::FILE* _file = nullptr;
    int _listener = 0;
    bool _writing = false;
    bool _ownsLogSink = false;
    std::set<std::string> _skipped;
};

}  // namespace desktop
