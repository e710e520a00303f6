/*
 * Exercises the file layer against real folders: name lookup along the search paths, reading,
 * replacing files through a temporary, and the choice and sweeping of the writable folder. The
 * object under test is a process-wide singleton, so the fixture destroys and recreates it around
 * each test, and tests that need default state again do the same in the middle. Input files live
 * in one temporary folder that serves as the asset root, while most written files go to a second
 * one. Failures are observed through return values and captured log lines.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "LogCapture.h"
#include "TempDir.h"
#include "kiln/platform/FileUtils.h"

using kiln::FileUtils;
using kiln::Value;
using kiln::ValueMap;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // The name is kept as a pointer and read again in the destructor, so it must outlive the
    // object; string literals do.
    ScopedEnv(const char* name, const char* value) : _name(name)
    {
        if (const char* old = std::getenv(name))
            _old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // An absent old value means the variable was not set, so it is removed rather than left
        // empty.
        if (_old)
            ::setenv(_name, _old->c_str(), 1);
        else
            ::unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

// Gives each test a fresh FileUtils whose asset root is a small tree of known files. After a test
// destroys the instance itself, the pointer in "files" is stale until it is fetched again.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Search paths, cached matches and the writable folder belong to the instance, so one left
        // by an earlier test would change the results here.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        assets.write("loading/loading.plist", "root");
        // Files that exist in several folders hold the name of their folder, so the text read back
        // tells which copy was found.
        assets.write("both.txt", "from root");
        assets.write("res/both.txt", "from res");
        assets.write("res/only_res.txt", "res only");
        assets.write("res/oven/tray.png", "tray");
        assets.write("extra/only_extra.txt", "extra");
        assets.write("extra/only_res.txt", "extra copy");
        files->setAssetRoot(assets.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    platformtest::TempDir assets;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, AFileOnlyUnderResIsFoundOnlyAfterResIsAdded)
{
    EXPECT_EQ(files->fullPathForFilename("loading/loading.plist"), assets.file("loading/loading.plist"));
    EXPECT_EQ(files->fullPathForFilename("only_res.txt"), "");
    EXPECT_FALSE(files->isFileExist("only_res.txt"));
    // Names that carry the folder themselves resolve from the asset root.
    EXPECT_TRUE(files->isFileExist("res/oven/tray.png"));

    // The name is unchanged from the failed lookup above; the new search path alone makes it
    // resolve.
    files->addSearchPath("res/");
    EXPECT_EQ(files->fullPathForFilename("only_res.txt"), assets.file("res/only_res.txt"));
    EXPECT_TRUE(files->isFileExist("oven/tray.png"));
    // The asset root keeps its first place.
    EXPECT_EQ(files->getStringFromFile("both.txt"), "from root");
}

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder)
{
    files->addSearchPath("res");
    files->addSearchPath("extra/");
    // "res" and "res/" are the same entry once the closing slash is added, so the list stays at
    // three and "res" keeps its place before "extra".
    files->addSearchPath("res/");  // already there: no second entry
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{assets.path(), assets.file("res/"), assets.file("extra/")}));
    EXPECT_EQ(files->getStringFromFile("only_res.txt"), "res only");

    // In front of the added paths, still behind the asset root.
    FileUtils::destroyInstance();
    // The fixture's pointer died with the old instance and the asset root went with it, so both
    // are set up again before paths are added.
    files = FileUtils::getInstance();
    files->setAssetRoot(assets.path());
    files->addSearchPath("res/");
    // An absolute path is taken as it is, while a relative one is joined to the asset root. The
    // true flag puts it ahead of "res/" but never ahead of the root.
    files->addSearchPath(assets.file("extra"), true);
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{assets.path(), assets.file("extra/"), assets.file("res/")}));
    EXPECT_EQ(files->getStringFromFile("only_res.txt"), "extra copy");
    EXPECT_EQ(files->getStringFromFile("both.txt"), "from root");
}

TEST_F(FileUtilsTest, ReplacedSearchPathsDropTheImplicitAssetRoot)
{
    // An empty entry stands for the asset root itself. It is listed second here, so "both.txt" now
    // comes from "res/", the reverse of what addSearchPath gives.
    files->setSearchPaths({"res/", ""});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{assets.file("res/"), assets.path()}));
    EXPECT_EQ(files->getStringFromFile("both.txt"), "from res");
    EXPECT_TRUE(files->isFileExist("loading/loading.plist"));

    // Without an empty entry the root is no longer searched, though "extra" is still resolved
    // against it.
    files->setSearchPaths({"extra"});
    EXPECT_FALSE(files->isFileExist("loading/loading.plist"));
    EXPECT_TRUE(files->isFileExist("only_extra.txt"));
}

TEST_F(FileUtilsTest, AbsoluteNamesPassThroughWhenTheyExist)
{
    EXPECT_EQ(files->fullPathForFilename(assets.file("res/both.txt")), assets.file("res/both.txt"));
    // An absolute name is also checked for existence; one that does not exist gives an empty
    // string, not the name itself.
    EXPECT_EQ(files->fullPathForFilename(assets.file("nope.txt")), "");
    EXPECT_EQ(files->fullPathForFilename(assets.path()), "");  // a folder is not a file
    EXPECT_EQ(files->fullPathForFilename(""), "");
    // Folders have their own check, which takes relative names too and refuses plain files.
    EXPECT_TRUE(files->isDirectoryExist("res/oven"));
    EXPECT_FALSE(files->isDirectoryExist("both.txt"));
}

TEST_F(FileUtilsTest, MatchesAreCachedAndMissesAreNot)
{
    files->addSearchPath("res/");
    // This miss must not be remembered, or the file written next would stay invisible.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), "");
    assets.write("res/late.txt", "late");
    EXPECT_EQ(files->fullPathForFilename("late.txt"), assets.file("res/late.txt"));

    // A better match appearing later is seen after a purge.
    assets.write("late.txt", "root");
    // The root now holds a copy that would win a new search, but the cached match in "res/" still
    // answers.
    EXPECT_EQ(files->fullPathForFilename("late.txt"), assets.file("res/late.txt"));
    files->purgeCachedEntries();
    EXPECT_EQ(files->fullPathForFilename("late.txt"), assets.file("late.txt"));

    // Removing a file through us forgets it.
    EXPECT_TRUE(files->removeFile(assets.file("late.txt")));
    EXPECT_EQ(files->fullPathForFilename("late.txt"), assets.file("res/late.txt"));
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmptyWithALogLine)
{
    platformtest::LogCapture logs;
    EXPECT_EQ(files->getStringFromFile("missing.txt"), "");
    EXPECT_TRUE(files->getDataFromFile("missing.bin").empty());
    EXPECT_TRUE(files->getValueMapFromFile("config/missing.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile("config/missing.plist").empty());
    // Four failed reads give four lines: each reader reports once, and the plist readers add no
    // second complaint about the empty text.
    EXPECT_EQ(logs.lines().size(), 4u);
    EXPECT_TRUE(logs.contains("file not found: missing.bin"));
    EXPECT_TRUE(logs.contains("config/missing.plist"));
}

TEST_F(FileUtilsTest, DataIsReadByteForByte)
{
    // The explicit length of 7 is needed because the data holds zero bytes, at which a plain C
    // string would end. The carriage return and line feed would show any text-mode translation.
    const std::string bytes("\x00\x01\xff\r\n\x00z", 7);
    assets.write("blob.bin", bytes);
    std::vector<uint8_t> data = files->getDataFromFile("blob.bin");
    EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
    EXPECT_EQ(files->getStringFromFile("blob.bin"), bytes);
}

TEST_F(FileUtilsTest, WritablePathDefaultsToThePerUserDataFolder)
{
    platformtest::TempDir home;
    {
        // With XDG_DATA_HOME set to an absolute path, the application folder goes right below it,
        // and asking for the path also creates the folder.
        ScopedEnv xdg("XDG_DATA_HOME", home.file("xdg").c_str());
        // The path is worked out per instance, so a new one is needed for the changed environment
        // to count.
        FileUtils::destroyInstance();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), home.file("xdg/bakewise/"));
        EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(home.file("xdg/bakewise")));
    }
    // An unset variable and a relative one are treated alike: both fall back to .local/share under
    // HOME.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "relative/ignored"}) {
        ScopedEnv xdg("XDG_DATA_HOME", xdgValue);
        ScopedEnv homeVar("HOME", home.file("user").c_str());
        FileUtils::destroyInstance();
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), home.file("user/.local/share/bakewise/"));
    }
    // A chosen folder gets its closing slash added and is there once the path has been asked for.
    FileUtils::getInstance()->setWritablePath(home.file("chosen"));
    EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), home.file("chosen/"));
    EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(home.file("chosen")));
}

TEST_F(FileUtilsTest, WritesReplaceTheFileAtomically)
{
    platformtest::TempDir out;
    const std::string target = out.file("snapshot.bin");
    ASSERT_TRUE(files->writeStringToFile("old content", target));
    ::chmod(target.c_str(), 0640);

    // A reader that opened the old file keeps seeing it whole: the new
    // content goes to a new file, never into the old one.
    int reader = ::open(target.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(files->writeDataToFile({'n', 'e', 'w'}, target));
    char buffer[32] = {};
    // The descriptor was opened before the second write, so it still refers to the old file even
    // though the name now leads to the new one. Had the write gone into the same file, "new" would
    // show up here.
    ssize_t n = ::pread(reader, buffer, sizeof buffer, 0);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<size_t>(n) : 0), "old content");

    EXPECT_EQ(files->getStringFromFile(target), "new");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The replacement is a new file, so the permission bits set above survive only if the write
    // carries them over from the old one.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // No temporary may remain next to the target after a successful write.
    EXPECT_EQ(out.list(), (std::vector<std::string>{"snapshot.bin"}));
}

TEST_F(FileUtilsTest, AFailedWriteLeavesNoTraceAndSaysSo)
{
    platformtest::TempDir out;
    // This case fails at the last step, after a temporary was made; the two further down fail
    // earlier, on a missing folder and on an empty name.
    out.write("taken/inside.txt", "x");  // "taken" is a folder: the rename fails
    platformtest::LogCapture logs;
    EXPECT_FALSE(files->writeStringToFile("data", out.file("taken")));
    EXPECT_FALSE(files->writeStringToFile("data", out.file("no/such/folder/file.txt")));
    EXPECT_FALSE(files->writeStringToFile("data", ""));
    EXPECT_EQ(logs.lines().size(), 3u);
    // The folder listing shows that the temporary of the failed rename was deleted and the
    // existing folder left as it was.
    EXPECT_EQ(out.list(), (std::vector<std::string>{"taken"}));
    EXPECT_EQ(out.list("taken"), (std::vector<std::string>{"inside.txt"}));
}

// A kill between a write's temporary and its rename leaves the temporary
// behind; the next start's first use of the writable folder sweeps out every
// such temporary, of the settings and of the pictures alike, and nothing else.
TEST_F(FileUtilsTest, TemporariesOfKilledWritesAreSweptWhenTheWritableFolderIsFirstUsed)
{
    platformtest::TempDir out;
    const std::string made = FileUtils::createTemporaryFor(out.file("dec.png"));
    // The X's stand for six characters chosen at run time, so only the length and the part before
    // them can be compared.
    ASSERT_EQ(made.size(), out.file("dec.png.tmp-XXXXXX").size());
    ASSERT_EQ(made.compare(0, out.file("dec.png.tmp-").size(), out.file("dec.png.tmp-")), 0);
    EXPECT_EQ(files->getStringFromFile(made), "");
    // The first two names are sweepable. The others each miss one condition: no suffix, too few or
    // too many characters after the dash, nothing in front of ".tmp-", no dash, or a folder
    // instead of a file.
    for (const char* name : {"UserDefault.xml.tmp-Ab3xYz", "mixture.png.tmp-000000",
                             // not temporaries of an atomic write
                             "dec.png", "dec.png.tmp-short", "dec.png.tmp-Ab3xYz7", ".tmp-Ab3xYz", "dec.png.tmp1234",
                             "folder.tmp-Ab3xYz/inside"})
        out.write(name, "x");
    platformtest::LogCapture logs;
    files->setWritablePath(out.path());
    // Nine entries: the temporary made above and the eight written by the loop. Setting the path
    // alone touches none of them.
    EXPECT_EQ(out.list().size(), 9u) << "nothing is swept before the folder is used";
    EXPECT_EQ(files->getWritablePath(), out.path());
    EXPECT_EQ(out.list(), (std::vector<std::string>{".tmp-Ab3xYz", "dec.png", "dec.png.tmp-Ab3xYz7",
                                                    "dec.png.tmp-short", "dec.png.tmp1234", "folder.tmp-Ab3xYz"}));
    // One line for each file removed: the made temporary and the two sweepable names. Nine entries
    // less three leaves the six listed above.
    EXPECT_EQ(logs.lines().size(), 3u);
    EXPECT_TRUE(logs.contains("left over from an interrupted write"));

    // Only once: a temporary of a write under way later is left alone.
    out.write("dec.png.tmp-Zz9Zz9", "x");
    EXPECT_EQ(files->getWritablePath(), out.path());
    // Six survivors and the new temporary make seven, so the second call swept nothing.
    EXPECT_EQ(out.list().size(), 7u);
}

TEST_F(FileUtilsTest, PropertyListsRoundTripThroughFiles)
{
    platformtest::TempDir out;
    // The keys are out of alphabetical order, and the list inside holds values of two types, so
    // nesting and types have to survive the trip as well.
    ValueMap map{{"b", Value(2)}, {"a", Value(kiln::ValueVector{Value("x"), Value(true)})}};
    ASSERT_TRUE(files->writeValueMapToFile(map, out.file("saved.plist")));
    EXPECT_EQ(files->getValueMapFromFile(out.file("saved.plist")), map);

    ASSERT_TRUE(files->writeValueVectorToFile({Value(1), Value("two")}, out.file("list.plist")));
    EXPECT_EQ(files->getValueVectorFromFile(out.file("list.plist")),
              (kiln::ValueVector{Value(1), Value("two")}));

    // The document is cut off before its closing tags. It has to give an empty map and a log line
    // naming the file, not the part read so far.
    assets.write("config/broken.plist", "<plist><dict><key>a</key>");
    platformtest::LogCapture logs;
    EXPECT_TRUE(files->getValueMapFromFile("config/broken.plist").empty());
    EXPECT_TRUE(logs.contains("config/broken.plist"));
}

TEST_F(FileUtilsTest, CreateAndRemove)
{
    platformtest::TempDir out;
    EXPECT_TRUE(files->createDirectory(out.file("a/b/c")));
    // Creating a folder that exists counts as success, so callers need not check first.
    EXPECT_TRUE(files->createDirectory(out.file("a/b/c")));  // already there
    EXPECT_TRUE(files->isDirectoryExist(out.file("a/b/c")));

    out.write("a/file.txt", "x");
    EXPECT_TRUE(files->removeFile(out.file("a/file.txt")));
    platformtest::LogCapture logs;
    EXPECT_FALSE(files->removeFile(out.file("a/file.txt")));
    EXPECT_TRUE(logs.contains("cannot remove"));
    // A plain file stands where a parent folder is needed, so the path below it cannot be made.
    out.write("a/blocker", "x");
    EXPECT_FALSE(files->createDirectory(out.file("a/blocker/sub")));
    EXPECT_TRUE(logs.contains("cannot create the folder"));
}

}  // namespace
