/*
 * Checks the translated texts in three layers: the CSV parser on small tables written in the
 * tests, the lookup and language choice built on it, and last the game's own table. The middle
 * layer works on static state, the current language and the loaded table, so the fixture sets both
 * before each test and resets them after. LanguageSetter links that state to the preference
 * "Language", which is read at start-up and written by the setters.
 */
#include <gtest/gtest.h>

#include "game/core/NotificationExtensions.h"

#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Resources.h"
#include "engine/testing/TestWorld.h"
#include "game/localization/CSVLoader.h"
#include "game/localization/LanguageSetter.h"
#include "game/localization/LocalizationSystem.h"
#include "game/localization/LocalizedString.h"
#include "tests/support/TempDataDir.h"

namespace corvid::UI {
namespace {

using Language = LocalizationSystem::Language;

const char* const kHeader = "\"key\",\"en\",\"jp\",\"ch\",\"br\"\n";

// Every call parses with a fresh loader, so rows from an earlier call cannot leak into the map.
std::unordered_map<std::string, std::string> Column(const std::string& table, const char* code) {
    CSVLoader loader;
    loader.LoadCSV(table);
    return loader.GetDictionaryValues(code);
}

TEST(CSVLoader, ReadsEachLanguageFromItsColumn) {
    std::string table = std::string(kHeader) + "\"k\",\"Hello\",\"こんにちは\",\"你好\",\"Olá\"\n";
    EXPECT_EQ(Column(table, "en").at("k"), "Hello");
    EXPECT_EQ(Column(table, "jp").at("k"), "こんにちは");
    EXPECT_EQ(Column(table, "ch").at("k"), "你好");
    EXPECT_EQ(Column(table, "br").at("k"), "Olá");  // the last header cell keeps its quote: found by substring
    EXPECT_TRUE(Column(table, "xx").empty());       // no such column: no texts rather than others' cells
}

// Each line becomes the only row below the header, and only its English cell is read. In the first
// case the comma after Fire has three quotes behind it, an odd number, so it does not split the
// cell.
TEST(CSVLoader, CellRules) {
    struct Case {
        const char* what;
        const char* line;
        const char* english;
    };
    const Case cases[] = {
        {"quoted comma stays in its cell", "\"k\",\"Fire, then reload\",\"b\"", "Fire, then reload"},
        {"leading spaces and quotes go, trailing spaces stay", "\"k\",   \"Start  \",\"b\"", "Start  "},
        {"inner and doubled quotes stay", "\"k\",\"say \"\"hi\"\"\",\"b\"", "say \"\"hi"},
        {"unquoted cells", "k,plain text,b", "plain text"},
        {"empty cell", "k,,b", ""},
        {"mixed spaces and quotes lead", "k, \" \"x\"\"", "x"},
    };
    for (const Case& c : cases) {
        auto en = Column(std::string(kHeader) + c.line + "\n", "en");
        ASSERT_TRUE(en.count("k")) << c.what;
        EXPECT_EQ(en.at("k"), c.english) << c.what;
    }
}

// A row counts for a language only if it has a cell in that column. The row "short" has two cells,
// so it reaches English at index 1 but not Portuguese at index 4.
TEST(CSVLoader, LinesThatAddNothingAndTheFirstKeyWins) {
    std::string table = std::string(kHeader) +
                        "\"only-key\"\n"
                        "\"twice\",\"first\",\"j\",\"c\",\"b\"\n"
                        "\"twice\",\"second\",\"j\",\"c\",\"b\"\n"
                        "\"short\",\"en only\"\n";
    auto en = Column(table, "en");
    auto br = Column(table, "br");
    EXPECT_FALSE(en.count("only-key"));
    EXPECT_FALSE(en.count(""));  // the empty last line
    EXPECT_EQ(en.at("twice"), "first");
    EXPECT_EQ(en.at("short"), "en only");
    EXPECT_FALSE(br.count("short"));  // too few cells for the last column
}

TEST(CSVLoader, CarriageReturnsStayAtTheEndOfTheirLine) {
    // Only the last cell of a row touches the line end. English is therefore unaffected, while in
    // the Portuguese cell the carriage return stands behind the closing quote, which is then no
    // longer the final character.
    std::string table = "\"key\",\"en\",\"jp\",\"ch\",\"br\"\r\n\"k\",\"Hello\",\"j\",\"c\",\"Olá\"\r\n";
    EXPECT_EQ(Column(table, "en").at("k"), "Hello");
    EXPECT_EQ(Column(table, "br").at("k"), "Olá\"\r");  // neither the quote nor the carriage return is removed
}

TEST(CSVLoader, SplitsOnlyAtCommasFollowedByAnEvenNumberOfQuotes) {
    // The rule, counted by hand, against the regular expression on lines with every placement of quotes.
    const std::string lines[] = {"a,b,c", "\"a,b\",c", "a,\"b,c\"", "\"a\",\"b,\"\",c\",d", "a,\"b",
                                 "\"a,b", ",,",        "",          "\",\",\",\""};
    for (const std::string& line : lines) {
        // Starting with one empty cell makes the empty line give one cell and ",,," give four.
        std::vector<std::string> expected{""};
        for (std::size_t i = 0; i < line.size(); ++i) {
            // For a,"b one quote follows the comma, so it stays one cell; for "a,b none follows,
            // so the line splits into "a and b.
            std::size_t quotesAfter = std::count(line.begin() + static_cast<std::ptrdiff_t>(i), line.end(), '"');
            if (line[i] == ',' && quotesAfter % 2 == 0) expected.emplace_back();
            else expected.back() += line[i];
        }
        EXPECT_EQ(CSVLoader::SplitLine(line), expected) << line;
    }
}

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        LocalizationSystem::language = Language::English;
        LocalizationSystem::InitFromText(std::string(kHeader) + "\"k\",\"Hello\",\"こんにちは\",\"你好\",\"Olá\"\n");
    }
    void TearDown() override {
        LocalizationSystem::Reset();
        LocalizationSystem::language = Language::English;
    }
    rs::testing::TempDataDir _dir;
};

TEST_F(LocalizationFixture, MissingKeyIsEmptyInEveryLanguage) {
    for (Language l : {Language::English, Language::Japanese, Language::Chinese, Language::BrazilPortuguese}) {
        LocalizationSystem::language = l;
        EXPECT_EQ(LocalizationSystem::GetLocalizedValue("absent"), "");
        // Shows that a table really is loaded; without one, the check for the absent key would
        // pass for the wrong reason.
        EXPECT_NE(LocalizedString("k").value(), "");
    }
}

TEST_F(LocalizationFixture, SettersChangeStoreAndAnnounceTheLanguage) {
    rs::testing::TestWorld world;
    auto* setter = world.Create("Languages")->AddComponent<LanguageSetter>();
    int announced = 0;
    struct Counter {
        int* n;
        const LanguageSetter* expected;
        void On(const NotificationArg& sender, const NotificationArg&) {
            if (sender.As<LanguageSetter>() == expected) ++*n;
        }
    } counter{&announced, setter};
    const auto handler = NotificationHandler::Bind(&counter, &Counter::On);
    // The setter already exists here, so anything announced while it was being added is not part
    // of the three, one for each Set call below.
    AddObserver(&counter, handler, LanguageSetter::ChangedEvent);

    setter->SetJP();
    EXPECT_EQ(LocalizedString("k").value(), "こんにちは");
    EXPECT_EQ(rs::Preferences::GetInt("Language", -1), 1);
    setter->SetBR();
    EXPECT_EQ(LocalizedString("k").value(), "Olá");
    setter->SetEN();
    EXPECT_EQ(rs::Preferences::GetInt("Language", -1), 0);
    EXPECT_EQ(announced, 3);
    RemoveObserver(&counter, handler, LanguageSetter::ChangedEvent);
}

// No Step is run: the language is chosen as the component is added, so the preference and the
// system's languages must be in place first. In the third case fr_FR and de match nothing, pt_BR
// is taken and stored as 3, and en_US no longer matters. With no match the choice falls to
// Chinese, and a stored 9 is treated like no choice.
TEST_F(LocalizationFixture, StartUpKeepsTheStoredChoiceAndOtherwiseTakesTheSystemsLanguage) {
    struct Case {
        const char* what;
        int stored;                       // -1: nothing stored
        std::vector<std::string> system;  // the system's languages, most wanted first
        Language expected;
        int storedAfter;
    };
    const Case cases[] = {
        {"first start, the system says nothing", -1, {}, Language::Chinese, 2},
        {"first start on a Japanese system", -1, {"ja_JP"}, Language::Japanese, 1},
        {"first start: the first language the game has wins",
         -1,
         {"fr_FR", "de", "pt_BR", "en_US"},
         Language::BrazilPortuguese,
         3},
        {"first start on a Chinese system", -1, {"zh-Hans"}, Language::Chinese, 2},
        {"first start, no language the game has", -1, {"fr", "C"}, Language::Chinese, 2},
        {"English chosen before, on a Japanese system", 0, {"ja"}, Language::English, 0},
        {"Portuguese chosen before", 3, {}, Language::BrazilPortuguese, 3},
        {"a value that is no language", 9, {"en_GB"}, Language::English, 0},
    };
    for (const Case& c : cases) {
        rs::Preferences::DeleteAll();
        if (c.stored >= 0) rs::Preferences::SetInt("Language", c.stored);
        rs::Platform::SetPreferredLanguagesSource([&c] { return c.system; });
        // Starting from Japanese exposes a setter that leaves the language alone. In the case that
        // expects Japanese, the stored 1 is the proof instead.
        LocalizationSystem::language = Language::Japanese;
        rs::testing::TestWorld world;
        world.Create("Languages")->AddComponent<LanguageSetter>();
        EXPECT_EQ(LocalizationSystem::language, c.expected) << c.what;
        EXPECT_EQ(rs::Preferences::GetInt("Language", -1), c.storedAfter) << c.what;
    }
}

TEST(LocalizationTable, EveryKeyHasATextInAllFourLanguages) {
    CSVLoader loader;
    ASSERT_TRUE(loader.LoadCSV()) << "the game's own table, read from the source tree's assets";
    auto en = loader.GetDictionaryValues("en");
    // Keeps the loops below from passing on an almost empty table.
    ASSERT_GT(en.size(), 20u);
    for (const char* code : {"jp", "ch", "br"}) {
        auto other = loader.GetDictionaryValues(code);
        for (const auto& [key, text] : en) {
            EXPECT_FALSE(text.empty()) << key << " has no English text";
            ASSERT_TRUE(other.count(key)) << key << " is missing in " << code;
            EXPECT_FALSE(other.at(key).empty()) << key << " is empty in " << code;
            // Carriage returns at the line ends would stay in the last column's texts, as the
            // carriage-return test above shows.
            EXPECT_EQ(other.at(key).find('\r'), std::string::npos) << key;
        }
    }
}

}  // namespace
}  // namespace corvid::UI
