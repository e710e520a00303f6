/*
 * Exercises the persistent settings store against real files in a temporary folder. The store is a
 * process-wide singleton, so the fixture destroys it around each test, and relaunch() destroys and
 * recreates it to force a fresh read from disk. Most tests set values, relaunch, and compare what
 * comes back; others look at the folder itself, the captured log or the trace events. Tests that
 * also change the FileUtils singleton destroy it before they end, because its writable path points
 * into a folder about to be deleted.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "LogCapture.h"
#include "kiln/base/Trace.h"
#include "TempDir.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"

using kiln::UserDefault;

namespace {

// Returns the raw bytes, without newline translation, so that content can be compared exactly. A
// file that cannot be opened gives an empty string.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Tells a replaced file from one rewritten in place: a rename over the old name changes the inode,
// a plain rewrite keeps it. Gives 0 when stat fails.
ino_t inodeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops an instance left from earlier code first, so the next getInstance starts from this
        // test's path.
        UserDefault::destroyInstance();
        UserDefault::setFilePath(path);
    }
    void TearDown() override
    {
        // Runs before `dir` is destroyed, so no instance outlives the folder that holds its file.
        UserDefault::destroyInstance();
        UserDefault::setFilePath("");
    }
    // What a new launch of the game would see.
    UserDefault* relaunch()
    {
        // Pointers obtained earlier are dead after this, which is why callers reassign `store`
        // from the result.
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    // Must stay declared before `path`, whose initializer calls dir.file(); members are
    // initialized in declaration order.
    platformtest::TempDir dir;
    std::string path = dir.file("UserDefault.xml");
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults)
{
    UserDefault* store = UserDefault::getInstance();
    EXPECT_TRUE(store->getBoolForKey("isSoundOpen", true));
    EXPECT_FALSE(store->getBoolForKey("rated"));
    EXPECT_EQ(store->getIntegerForKey("n", 7), 7);
    EXPECT_EQ(store->getFloatForKey("Coint"), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(store->getStringForKey("Box"), "");
    EXPECT_EQ(store->getStringForKey("Price0", "none"), "none");
}

TEST_F(UserDefaultTest, EverySetSurvivesARelaunchWithoutFlush)
{
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("rated", true);
    store->setBoolForKey("isMusicOpen", false);
    store->setIntegerForKey("level", -4);
    store->setFloatForKey("Coint", 0.1f);
    store->setDoubleForKey("precise", 1.0 / 3.0);
    // Characters that have a meaning in XML must come back unchanged after being written and
    // parsed.
    store->setStringForKey("Box", "a <b> & \"c\"");
    store->setStringForKey("Price12", "");

    store = relaunch();
    EXPECT_TRUE(store->getBoolForKey("rated"));
    EXPECT_FALSE(store->getBoolForKey("isMusicOpen", true));
    EXPECT_EQ(store->getIntegerForKey("level"), -4);
    // Compared exactly, not nearly: the stored text has to carry enough digits to restore the same
    // float, and the same double below.
    EXPECT_EQ(store->getFloatForKey("Coint"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("Box"), "a <b> & \"c\"");
    // A stored empty string is different from a missing key, so the default must not be returned
    // for it.
    EXPECT_TRUE(store->hasKey("Price12"));
    EXPECT_EQ(store->getStringForKey("Price12", "default"), "");
}

TEST_F(UserDefaultTest, AValueSetJustBeforeACrashIsKept)
{
    // Created before the fork, so the child works on its own copy of the store. The parent's copy
    // never sees the 12; only the file can deliver it to the relaunch below.
    UserDefault::getInstance();
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault::getInstance()->setFloatForKey("Coint", 12);
        ::_exit(0);  // no flush, no destructors
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(relaunch()->getFloatForKey("Coint"), 12.0f);
}

TEST_F(UserDefaultTest, EachWriteReplacesTheFileAndLeavesNoTemporaries)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("n", 1);
    ino_t first = inodeOf(path);
    store->setIntegerForKey("n", 2);
    ino_t second = inodeOf(path);
    EXPECT_NE(first, second);  // a new file renamed over the old one

    store->setIntegerForKey("n", 2);  // unchanged: nothing written
    store->flush();                   // nothing pending: nothing written
    EXPECT_EQ(inodeOf(path), second);

    for (int i = 0; i < 20; ++i)
        store->setIntegerForKey("k" + std::to_string(i), i);
    // Lists the whole folder, so a temporary left by one of the writes above would show up here.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"UserDefault.xml"}));
    EXPECT_EQ(relaunch()->getIntegerForKey("k19"), 19);
}

TEST_F(UserDefaultTest, ACorruptFileIsReadAsEmptyAndKeptAsideAtTheFirstWrite)
{
    // Each case finds the previous case's ".bad" copy and replaces it.
    for (const char* content : {"<plist><dict><key>Coint</key><real>5", "garbage\x01\x02",
                                "<plist><array/></plist>"}) {
        // The contents are a plist cut off in the middle, bytes that are no markup at all, and a
        // complete plist whose root is an array instead of a dict.
        SCOPED_TRACE(content);
        dir.write("UserDefault.xml", content);
        platformtest::LogCapture logs;
        UserDefault* store = relaunch();
        EXPECT_TRUE(logs.contains("UserDefault"));
        EXPECT_EQ(store->getFloatForKey("Coint", -1), -1);
        EXPECT_EQ(readFile(path), content);  // reading alone touches nothing

        // The first set moves the unreadable file aside, then writes a sound
        // file again.
        store->setFloatForKey("Coint", 3);
        EXPECT_TRUE(logs.contains("moved to " + path + ".bad"));
        EXPECT_EQ(readFile(path + ".bad"), content);
        EXPECT_EQ(relaunch()->getFloatForKey("Coint"), 3);
        store = UserDefault::getInstance();
        store->setFloatForKey("Coint", 4);  // a sound file: nothing more is moved
        // A second move would have put the good file holding 3 here in place of the corrupt
        // content.
        EXPECT_EQ(readFile(path + ".bad"), content);
    }
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"UserDefault.xml", "UserDefault.xml.bad"}));
}

TEST_F(UserDefaultTest, TemporariesLeftByAKilledWriteAreRemovedAtLoad)
{
    UserDefault::getInstance()->setIntegerForKey("n", 1);
    UserDefault::destroyInstance();
    // A temporary is recognized by the file's own name, ".tmp-" and exactly six characters.
    // "Ab3xYz" and "000000" fit; "short" has five, "Ab3xYz7" has seven, and the last two belong to
    // other files.
    for (const char* name : {"UserDefault.xml.tmp-Ab3xYz", "UserDefault.xml.tmp-000000",
                             // not temporaries of this file
                             "UserDefault.xml.tmp-short", "UserDefault.xml.tmp-Ab3xYz7", "UserDefault.xml.bad",
                             "mixture.png.tmp-Ab3xYz", "Other.xml.tmp-Ab3xYz"})
        dir.write(name, "<plist><dict><key>n</key><integer>9</integer>");
    platformtest::LogCapture logs;
    // The planted files all hold 9, so getting 1 shows that the value came from the real file.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("n"), 1);
    EXPECT_TRUE(logs.contains("left over"));
    // The names are in byte order, where capitals sort before small letters, so "mixture" comes
    // last.
    EXPECT_EQ(dir.list(), (std::vector<std::string>{"Other.xml.tmp-Ab3xYz", "UserDefault.xml",
                                                    "UserDefault.xml.bad", "UserDefault.xml.tmp-Ab3xYz7",
                                                    "UserDefault.xml.tmp-short", "mixture.png.tmp-Ab3xYz"}));
}

TEST_F(UserDefaultTest, ARelativeWritableFolderKeepsItsSettingsAcrossLaunches)
{
    // As `bakewise --writable rel/w` run twice from one folder, with the
    // assets elsewhere.
    platformtest::TempDir work, assets;
    const std::filesystem::path before = std::filesystem::current_path();
    // Acts out one launch: both singletons are dropped, and the working folder is changed only
    // while the relative path is being set. Everything after that must work from the original
    // folder, so a path resolved later would miss `work`.
    auto launchIn = [&](const std::string& cwd) {
        UserDefault::destroyInstance();
        kiln::FileUtils::destroyInstance();
        std::filesystem::current_path(cwd);
        kiln::FileUtils* files = kiln::FileUtils::getInstance();
        files->setAssetRoot(assets.path());
        files->setWritablePath("rel/w");
        std::filesystem::current_path(before);  // the folder is fixed at the set
        return UserDefault::getInstance();
    };
    UserDefault::setFilePath("");
    launchIn(work.path())->setBoolForKey("animation_play", true);
    // The relative path comes back absolute and with a slash at the end.
    EXPECT_EQ(kiln::FileUtils::getInstance()->getWritablePath(), work.file("rel/w/"));
    EXPECT_EQ(UserDefault::getFilePath(), work.file("rel/w/UserDefault.xml"));

    UserDefault* store = launchIn(work.path());
    EXPECT_TRUE(store->getBoolForKey("animation_play"));
    // Starting from an empty store here would write a file without animation_play, which the third
    // launch would notice.
    store->setIntegerForKey("n", 2);  // the next write keeps what was there
    EXPECT_TRUE(launchIn(work.path())->getBoolForKey("animation_play"));
    kiln::FileUtils::destroyInstance();
}

TEST_F(UserDefaultTest, FlushRetriesAWriteThatFailed)
{
    // Only named here, not created, so the first write has nowhere to go and fails.
    const std::string folder = dir.file("later");
    UserDefault::setFilePath(folder + "/settings.xml");
    platformtest::LogCapture logs;
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("FirstTime", false);
    EXPECT_TRUE(logs.contains("not saved"));
    EXPECT_FALSE(store->getBoolForKey("FirstTime", true));  // still answered from memory

    ASSERT_TRUE(kiln::FileUtils::getInstance()->createDirectory(folder));
    // The value has not changed since the failed write, so flush must still know that it is
    // pending.
    store->flush();
    EXPECT_FALSE(relaunch()->getBoolForKey("FirstTime", true));
}

TEST_F(UserDefaultTest, EverySetIsTraced)
{
    std::vector<nlohmann::json> events;
    kiln::Trace* trace = kiln::Trace::getInstance();
    // The listener holds a reference to the local `events`. It is removed before the first ASSERT,
    // which could otherwise leave the test early with the listener still registered.
    int id = trace->addListener([&events](const nlohmann::json& e) { events.push_back(e); });
    UserDefault* store = UserDefault::getInstance();
    store->setFloatForKey("Coint", 0.1f);
    store->setFloatForKey("Coint", 0.1f);  // unchanged, still a set
    store->setBoolForKey("rated", true);
    store->setStringForKey("Box", "3");
    trace->removeListener(id);

    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["ev"], "setting");
    EXPECT_EQ(events[0]["key"], "Coint");
    // The float is traced in its short form; widened to a double it would print as
    // 0.10000000149011612.
    EXPECT_EQ(events[1]["value"].dump(), "0.1");
    EXPECT_EQ(events[2]["value"], true);
    // Text that looks like a number stays a JSON string.
    EXPECT_EQ(events[3]["value"], "3");
}

TEST_F(UserDefaultTest, GetsOfAnotherTypeConvert)
{
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("text", "12");
    store->setIntegerForKey("one", 1);
    store->setFloatForKey("half", 0.5f);
    store = relaunch();
    EXPECT_EQ(store->getIntegerForKey("text"), 12);
    EXPECT_TRUE(store->getBoolForKey("one"));
    EXPECT_EQ(store->getStringForKey("half"), "0.5");
    // The key exists, so 0.5 is truncated to 0 and the default of 9 is not used.
    EXPECT_EQ(store->getIntegerForKey("half", 9), 0);
}

TEST_F(UserDefaultTest, DeletedKeysStayDeleted)
{
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("gone", 1);
    store->setIntegerForKey("kept", 2);
    store->deleteValueForKey("gone");
    // No flush in between: a deletion reaches the file on its own, as a set does.
    store = relaunch();
    EXPECT_FALSE(store->hasKey("gone"));
    EXPECT_EQ(store->getIntegerForKey("kept"), 2);
}

TEST_F(UserDefaultTest, SwitchingTheFileReadsTheNewOne)
{
    UserDefault::getInstance()->setIntegerForKey("n", 1);
    dir.write("other.xml",
              "<plist><dict><key>n</key><integer>5</integer></dict></plist>");
    // The instance is not destroyed by the test, so changing the path must itself make the next
    // getInstance read the other file.
    UserDefault::setFilePath(dir.file("other.xml"));
    EXPECT_EQ(UserDefault::getFilePath(), dir.file("other.xml"));
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("n"), 5);
}

TEST_F(UserDefaultTest, TheDefaultFileIsInTheWritableFolder)
{
    UserDefault::destroyInstance();
    UserDefault::setFilePath("");
    // The test does not create this folder, yet the listing below needs it to exist, since listing
    // a missing folder throws.
    kiln::FileUtils::getInstance()->setWritablePath(dir.file("writable"));
    UserDefault::getInstance()->setBoolForKey("animation_play", true);
    EXPECT_EQ(UserDefault::getFilePath(), dir.file("writable/UserDefault.xml"));
    EXPECT_EQ(dir.list("writable"), (std::vector<std::string>{"UserDefault.xml"}));
    kiln::FileUtils::destroyInstance();
}

}  // namespace
