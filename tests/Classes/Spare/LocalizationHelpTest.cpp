// The localisation helper with an injected device language: which files it
// reads, which text wins, how it follows a language switch, and the XML
// string files it only logs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "Spare/LocalizationHelp.h"
#include "kiln/platform/Device.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

// Writes small string files into the writable folder, sets the device language by hand and checks
// which texts the helper then answers with. plist wraps ready-made XML values, so the same
// function serves texts, numbers and the true or false marks of the language list. A test sets the
// language and writes its list first, then calls setup and loadFile, and may switch the language
// and call checkLanguage. The log is checked as well, since it shows which file was really read.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : entries)
        xml += "<key>" + key + "</key>" + value;
    return xml + "</dict></plist>";
}

// Nothing is escaped here, so the text must already be valid inside XML.
std::string text(const std::string& s) { return "<string>" + s + "</string>"; }

class LocalizationHelpTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The helper is given bare names such as "text", so the folder they are written to has to
        // be on the search path.
        FileUtils::getInstance()->addSearchPath(writablePath());
        // The key "cake" is left out of the English file on purpose: a lookup that answers "cake"
        // then proves that the French or German table is gone.
        write("text_en.plist", plist({{"hello", text("Hello")}, {"bye", text("Bye")}}));
        write("text_fr.plist", plist({{"hello", text("Bonjour")}, {"cake", text("Gâteau")}}));
        write("text_de.plist", plist({{"hello", text("Hallo")}, {"cake", text("Kuchen")}}));
        write("more_en.plist", plist({{"hello", text("Hi there")}, {"oven", text("Oven")}}));
        write("last_en.plist", plist({{"cup", text("Cup")}, {"count", "<integer>3</integer>"}}));
    }
    void TearDown() override
    {
        // The override is set through a static function and would otherwise carry over into the
        // next test.
        Device::setLanguageOverride("");
        ScreenTest::TearDown();
    }

    void write(const std::string& name, const std::string& content)
    {
        // A failed assertion returns from this helper only; the calling test is marked as failed
        // but goes on.
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(content, writablePath() + name));
    }
    // The supported-language file: code -> listed true or false.
    void languages(const std::vector<std::pair<std::string, bool>>& listed)
    {
        std::vector<std::pair<std::string, std::string>> entries;
        for (const auto& [code, on] : listed)
            entries.emplace_back(code, on ? "<true/>" : "<false/>");
        write("languages.plist", plist(entries));
    }

    LocalizationHelp help;
};

TEST_F(LocalizationHelpTest, AnUnlistedLanguageSuchAsTurkishReadsTheEnglishFiles)
{
    Device::setLanguageOverride("tr_TR.UTF-8");
    languages({{"fr", true}});
    help.setup("plist", "languages");
    EXPECT_EQ(help.language, Device::OTHER);
    EXPECT_EQ(help.languageCode, "en");
    help.loadFile("plist", "text");
    EXPECT_EQ(help.getString("hello"), "Hello");
    // The name is kept without its language, so a later switch can put another code in; the log
    // line below shows the file really read, with _en.
    EXPECT_EQ(help.loadedFiles, (std::vector<std::string>{"text.plist"}));
    EXPECT_EQ(countLogged("=========" + writablePath() + "text_en.plist"), 1);

    // The device language is taken as it is, listed or not.
    Device::setLanguageOverride("it_IT.UTF-8");
    LocalizationHelp italian;
    italian.setup("plist", "languages");
    EXPECT_EQ(italian.language, Device::ITALIAN);
    EXPECT_EQ(italian.languageCode, "it");
}

TEST_F(LocalizationHelpTest, FilesLoadInOrderAndTheFirstToDefineAKeyWins)
{
    Device::setLanguageOverride("en_GB.UTF-8");
    help.setup("plist", "languages");
    help.loadFile("plist", "text", "more", std::string("last"));
    EXPECT_EQ(help.loadedFiles, (std::vector<std::string>{"text.plist", "more.plist", "last.plist"}));
    // Both text and more define "hello"; text was loaded first, so "Hi there" is ignored. Swapping
    // the names in the call would change the answer.
    EXPECT_EQ(help.getString("hello"), "Hello");
    EXPECT_EQ(help.getString("oven"), "Oven");
    EXPECT_EQ(help.getString("cup"), "Cup");
    EXPECT_EQ(help.getString("count"), "3");  // stored as its text

    // The old way of ending the list still works.
    LocalizationHelp old;
    // The closing nullptr ends the list and is not recorded as a file. This helper loads without a
    // setup call.
    old.loadFile("plist", "more", "last", nullptr);
    EXPECT_EQ(old.loadedFiles, (std::vector<std::string>{"more.plist", "last.plist"}));
}

TEST_F(LocalizationHelpTest, CheckLanguageFollowsASwitchToAListedLanguage)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, bool>> listed;
        const char* to;
        int language;
        const char* code;
        const char* hello;
        const char* cake;
    };
    // Starting from French, a language listed true is taken over, one listed false falls back to
    // English with language 0, and one not listed leaves the helper on French.
    const std::vector<Case> cases = {
        {"German listed true", {{"fr", true}, {"de", true}}, "de_DE.UTF-8", Device::GERMAN, "de", "Hallo", "Kuchen"},
        {"German listed false", {{"fr", true}, {"de", false}}, "de_DE.UTF-8", 0, "en", "Hello", "cake"},
        {"German not listed", {{"fr", true}}, "de_DE.UTF-8", Device::FRENCH, "fr", "Bonjour", "Gâteau"},
        {"no change", {{"fr", true}}, "fr_FR.UTF-8", Device::FRENCH, "fr", "Bonjour", "Gâteau"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Device::setLanguageOverride("fr_FR.UTF-8");
        languages(c.listed);
        LocalizationHelp h;
        h.setup("plist", "languages");
        h.loadFile("plist", "text");
        // Makes sure the French table is in place, so the answers after the switch come from
        // checkLanguage.
        ASSERT_EQ(h.getString("cake"), "Gâteau");
        Device::setLanguageOverride(c.to);
        h.checkLanguage();
        EXPECT_EQ(h.language, c.language);
        EXPECT_EQ(h.languageCode, c.code);
        // The first text for a key wins, so the old table must be emptied before the reload;
        // otherwise "Bonjour" would stay after a switch to German.
        EXPECT_EQ(h.getString("hello"), c.hello);
        EXPECT_EQ(h.getString("cake"), c.cake);
        // The reload goes through the recorded files without recording them again, so the list
        // does not grow with each switch.
        EXPECT_EQ(h.loadedFiles.size(), 1u);
    }
}

TEST_F(LocalizationHelpTest, ADeviceListedFalseReloadsTheEnglishFilesAtEveryCheck)
{
    Device::setLanguageOverride("fr_FR.UTF-8");
    languages({{"fr", true}, {"de", false}});
    help.setup("plist", "languages");
    help.loadFile("plist", "text");
    Device::setLanguageOverride("de_DE.UTF-8");
    clearLog();
    help.checkLanguage();
    help.checkLanguage();
    // A language listed false leaves the helper at 0 and not at the device's language, so the
    // second check reloads just as the first did.
    EXPECT_EQ(countLogged("text_en.plist"), 2);
}

TEST_F(LocalizationHelpTest, ABaseNameWithADotReloadsItsOwnFile)
{
    // The language goes in before the last dot: menu.v2.plist becomes menu.v2_de.plist. Cutting at
    // the first dot would lose the "v2" and look for another file.
    write("menu.v2_fr.plist", plist({{"start", text("Commencer")}}));
    write("menu.v2_de.plist", plist({{"start", text("Starten")}}));
    Device::setLanguageOverride("fr_FR.UTF-8");
    languages({{"de", true}});
    help.setup("plist", "languages");
    help.loadFile("plist", "menu.v2");
    EXPECT_EQ(help.getString("start"), "Commencer");
    Device::setLanguageOverride("de_DE.UTF-8");
    help.checkLanguage();
    EXPECT_EQ(help.getString("start"), "Starten");
}

TEST_F(LocalizationHelpTest, AMissAnswersWithTheKeyAndIsLogged)
{
    Device::setLanguageOverride("en_US.UTF-8");
    help.setup("plist", "languages");
    help.loadFile("plist", "text");
    clearLog();
    EXPECT_EQ(help.getString(""), "");
    EXPECT_EQ(help.getString("flour"), "flour");
    EXPECT_EQ(countLogged("LocalizationHelp:  has not be localized"), 1);
    EXPECT_EQ(countLogged("LocalizationHelp: flour has not be localized"), 1);
    // Every lookup logs the whole table first.
    EXPECT_EQ(countLogged("key is hello,value is Hello"), 2);
    EXPECT_EQ(countLogged("key is bye,value is Bye"), 2);

    // A file missing for the language adds nothing.
    help.loadFile("plist", "nowhere");
    EXPECT_EQ(help.getString("bye"), "Bye");
}

TEST_F(LocalizationHelpTest, AnXmlStringFileIsWalkedAndLoggedOnly)
{
    write("words_en.xml",
          "<?xml version=\"1.0\"?><plist><dict><key>hello</key><string>Hello &amp; welcome</string>"
          "<key>empty</key><string/><key>list</key><array><string>a</string></array>"
          "<key>alone</key></dict></plist>");
    Device::setLanguageOverride("en_US.UTF-8");
    help.setup("plist", "languages");
    // Cleared after setup and before the load, because the whole log is compared below and a stray
    // line would fail the test.
    clearLog();
    help.loadFile("xml", "words");
    EXPECT_TRUE(help.strings.empty());
    EXPECT_EQ(help.loadedFiles, (std::vector<std::string>{"words.xml"}));
    // A key is logged with the element after it. The string elements get a third line, even the
    // empty one, while the array gets none and its inner string is not visited. The entity &amp;
    // arrives decoded as &, and the last key, which has no value after it, leaves no line.
    const std::vector<std::string> expected = {
        "=========" + writablePath() + "words_en.xml",
        "key,hello", "string,Hello & welcome", "string下面没有子点了",
        "key,empty", "string,", "string下面没有子点了",
        "key,list", "array,",
    };
    EXPECT_EQ(logged(), expected);
}

}  // namespace
