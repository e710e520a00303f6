#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "InputScript.h"
#include "kiln/base/Log.h"
#include "kiln/platform/ReadLimits.h"

using desktop::InputScript;

// A script over the size every whole-file reader refuses is not read at all
// (a sparse file: the refusal comes from its size, not from its lines).
TEST(InputScriptSizeLimit, ScriptOver64MiBIsRefusedUnread)
{
    const std::string path = "/tmp/bakewise-script-" + std::to_string(static_cast<long>(::getpid())) + ".txt";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fputs("0.5 back\n", f);
    ASSERT_EQ(0, ::ftruncate(fileno(f), static_cast<off_t>(kiln::ReadLimits::kMaxFileBytes + 1)));
    std::fclose(f);

    std::vector<std::string> logged;
    kiln::setLogToStderr(false);
    kiln::LogSink previous = kiln::setLogSink([&](const std::string& line) { logged.push_back(line); });
    InputScript script;
    const bool loaded = script.load(path);
    kiln::setLogSink(previous);
    kiln::setLogToStderr(true);
    std::remove(path.c_str());

    EXPECT_FALSE(loaded);
    EXPECT_TRUE(script.events().empty());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(std::string::npos, logged[0].find("larger than the 67108864"));
}
