#pragma once
#include <string>
#include <vector>

#include "EngineTest.h"
#include "kiln/base/Log.h"
#include "kiln/platform/Value.h"

// The fixture of the game's service tests: the engine fixture (fresh files,
// settings and audio), with the asset root moved to the test's own folder so
// that each test writes the few files it reads, and the log collected.
class GameServiceTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a property list under the asset root.
    void writePlist(const std::string& relative, const kiln::ValueMap& root);
    // Lines logged since the start of the test (or the last clear).
    const std::vector<std::string>& logged() const { return _logged; }
    int countLogged(const std::string& text) const;
    bool wasLogged(const std::string& text) const { return countLogged(text) > 0; }
    void clearLog() { _logged.clear(); }

private:
    std::vector<std::string> _logged;
    kiln::LogSink _previousSink;
};
