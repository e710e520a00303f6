/*
 * Checks that a desktop::TraceWriter writes trace events and log lines to a file as one JSON
 * object per line, and that a path it can't open is reported. Events go in through Trace::emit and
 * kiln::log and come back by reading the file and parsing its lines. The Trace object and the log
 * settings are shared by the whole process, so the fixture clears the listeners before a test and
 * puts the frame number back after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "TraceWriter.h"
#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"

namespace {

std::vector<std::string> readLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

class TraceWriterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps two test runs at the same time from writing to one file.
        path = ::testing::TempDir() + "trace_writer_" + std::to_string(::getpid()) + ".jsonl";
        kiln::Trace::getInstance()->removeAllListeners();
        kiln::setLogToStderr(false);
    }
    void TearDown() override
    {
        kiln::setLogToStderr(true);
        // The frame number outlives the writer: without this the 12 set below would still be there
        // for the next test.
        kiln::Trace::getInstance()->setFrame(0);
        std::remove(path.c_str());
    }
    std::string path;
};

}  // namespace

TEST_F(TraceWriterTest, EachEventIsOneJsonLineWrittenAtOnce)
{
    desktop::TraceWriter writer;
    ASSERT_TRUE(writer.open(path));
    kiln::Trace* trace = kiln::Trace::getInstance();
    trace->setFrame(0);
    trace->emit("enter", {{"screen", "HomeScene"}, {"depth", 1}});
    trace->setFrame(12);
    trace->emit("effect", {{"file", "sound/pop.mp3"}, {"loop", false}, {"id", 3}});
    kiln::log("a line with a \"quote\" and a bad byte \xff");

    // Flushed already: read while the writer is still open.
    std::vector<std::string> lines = readLines(path);
    ASSERT_EQ(lines.size(), 3u);
    std::vector<nlohmann::json> events;
    for (const std::string& line : lines) {
        nlohmann::json e = nlohmann::json::parse(line);  // throws on bad JSON
        ASSERT_TRUE(e["frame"].is_number_integer()) << line;
        ASSERT_TRUE(e["ev"].is_string()) << line;
        events.push_back(e);
    }
    EXPECT_EQ(events[0]["frame"], 0);
    EXPECT_EQ(events[0]["ev"], "enter");
    EXPECT_EQ(events[0]["screen"], "HomeScene");
    EXPECT_EQ(events[1]["frame"], 12);
    EXPECT_EQ(events[1]["id"], 3);
    EXPECT_EQ(events[2]["ev"], "log");
    // rfind with position 0 can match only at the start, so this is a prefix test. The end of the
    // text is left out because the byte \xff is not valid UTF-8 and can't come back from JSON
    // unchanged.
    EXPECT_EQ(events[2]["text"].get<std::string>().rfind("a line with a \"quote\"", 0), 0u);

    writer.close();
    trace->emit("quit");
    EXPECT_EQ(readLines(path).size(), 3u);
    EXPECT_FALSE(trace->hasListeners());
}

TEST_F(TraceWriterTest, UnwritableFileIsLogged)
{
    std::vector<std::string> logged;
    // The sink holds a reference to `logged`, so the old one must be back before this test
    // returns.
    kiln::LogSink old = kiln::setLogSink([&](const std::string& l) { logged.push_back(l); });
    desktop::TraceWriter writer;
    // Under a plain file no folder can be made, whoever runs the test.
    { std::ofstream(path) << "x"; }
    EXPECT_FALSE(writer.open(path + "/dir/trace.jsonl"));
    kiln::setLogSink(old);
    EXPECT_FALSE(writer.isOpen());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("trace file"), std::string::npos);
}
