/*
 * Checks how texts are looked up by key and language, filled with arguments and pushed to the
 * holders that show them. The fixture loads two small dictionaries into the shared
 * LanguageSwitcher and gives each test its own temporary data store, so a language chosen in one
 * test does not carry over. Holders register with the switcher and are rendered again when the
 * language changes; listeners hear of it after that. Two tests stay outside the fixture on
 * purpose: one reads the language with no store set up, the other loads the game's real tables.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TemporaryDataStore.h"
#include "ZUDataHandler.h"
#include "common/LanguageListener.h"
#include "common/LanguageSwitcher.h"
#include "common/MultilingualDelegate.h"
#include "common/MultilingualText.h"
#include "components/DataItems.h"
#include "components/Preferences.h"
#include "platform/base/Ref.h"
#include "platform/files/FileSystem.h"

namespace {

using rokka::Language;
using rokka::LanguageSwitcher;

// A holder that only remembers what it was told to show.
class RecordingText : public rokka::MultilingualDelegate {
public:
    void setText(const std::string& text) override {
        shown_ = text;
        // Counting calls as well as keeping the text lets a test tell "never rendered" from
        // "rendered as empty".
        ++renders_;
    }
    std::string getText() const override { return shown_; }
    int renders() const { return renders_; }

private:
    std::string shown_;
    int renders_ = 0;
};

// The layout side of a holder, as a node would carry it.
class LayoutText : public platform::Ref, public rokka::MultilingualText {
public:
    void setText(const std::string& text) override { shown_ = text; }
    std::string getText() const override { return shown_; }

private:
    std::string shown_;
};

class LanguageSwitcherTest : public testing::Test {
protected:
    void SetUp() override {
        // The root is set first, since the dictionaries are named without a folder and have to be
        // found among the fixtures.
        platform::FileSystem::getInstance()->setResourceRoot(ROKKA_TEST_FIXTURES_DIR);
        switcher()->loadDictionary(Language::English, "test-en");
        switcher()->loadDictionary(Language::Vietnamese, "test-vi");
    }
    static LanguageSwitcher* switcher() { return LanguageSwitcher::getInstance(); }

    // As a member it is built before SetUp and destroyed after the test body, so the whole test
    // runs against its own store.
    TemporaryDataStore store_;
};

TEST_F(LanguageSwitcherTest, LooksUpAndFormatsTexts) {
    struct Case {
        Language language;
        std::string key;
        std::vector<std::string> arguments;
        std::string expected;
        // True where the lookup still returns a text but also logs exactly one assertion.
        bool asserts;
    };
    const Case cases[] = {
        {Language::Vietnamese, "test_plain", {}, "Chơi ngay", false},
        {Language::English, "test_plain", {}, "Play now", false},
        {Language::English, "test_amount", {"5,000"}, "You received 5,000 chips.", false},
        {Language::Vietnamese, "test_amount", {"5.000"}, "Bạn nhận được 5.000 chip.", false},
        // "%%" is one literal percent sign and takes no argument.
        {Language::English, "test_percent", {"7"}, "Won 100% of games, bonus 7", false},
        {Language::English, "test_two", {"Nam", "Huy"}, "Nam meets Huy", false},
        // Only the "%" is the placeholder; the letter after it stays.
        {Language::English, "test_letter", {"3"}, "Round 3d", false},
        // Extra arguments are left over quietly.
        {Language::English, "test_plain", {"x", "y"}, "Play now", false},
        // Placeholders beyond the arguments become nothing.
        {Language::English, "test_two", {"Nam"}, "Nam meets ", true},
        {Language::English, "test_amount", {}, "You received  chips.", true},
        // Any value of the table is taken as text.
        {Language::Vietnamese, "test_number", {}, "42", false},
        // The other language stands in for a missing text, still logged.
        {Language::Vietnamese, "test_only_english", {}, "Only in English", true},
        {Language::English, "test_only_english", {}, "Only in English", false},
        {Language::English, "no_such_key", {}, "{null}", true},
        {Language::English, LanguageSwitcher::NullKey, {}, "null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key + " in " + LanguageSwitcher::codeOf(c.language));
        // A recorder for each case starts its count at zero, so one case's log cannot hide or
        // excuse another's.
        AssertionRecorder assertions("Classes/common/LanguageSwitcher");
        EXPECT_EQ(switcher()->getText(c.language, c.key, c.arguments), c.expected);
        EXPECT_EQ(assertions.count(), c.asserts ? 1u : 0u);
        for (const auto& line : assertions.lines()) {
            EXPECT_NE(line.find("function:getText"), std::string::npos) << line;
        }
    }
    // Without arguments the text comes as written.
    EXPECT_EQ(switcher()->getText(Language::English, "test_percent"),
              "Won 100%% of games, bonus %");
    // The overload without arguments falls back to the other language just as the full one does.
    EXPECT_EQ(switcher()->getText(Language::Vietnamese, "test_only_english"), "Only in English");
    // NullKey reads as a plain "null" and logs nothing, while a key missing from both tables reads
    // "{null}" and is logged.
    EXPECT_EQ(switcher()->getText(Language::English, LanguageSwitcher::NullKey), "null");
}

TEST_F(LanguageSwitcherTest, LanguageIsVietnameseUntilChosenAndUnknownValuesReadAsVietnamese) {
    EXPECT_EQ(switcher()->getCurrentLanguage(), Language::Vietnamese);
    switcher()->changeLanguage(Language::English);
    EXPECT_EQ(switcher()->getCurrentLanguage(), Language::English);
    // What a damaged or foreign data file could hold.
    zu::set<rokka::data::ChosenLanguage>(static_cast<Language>(7));
    // 7 is none of the known languages, so the stored value is read as the default instead of
    // being passed on.
    EXPECT_EQ(switcher()->getCurrentLanguage(), Language::Vietnamese);
    // A holder takes its language when it is built, so it must be created after the bad value is
    // stored to meet it.
    RecordingText text;
    EXPECT_EQ(text.getLanguage(), Language::Vietnamese);
}

TEST(LocaleLanguage, VietnameseForAVietnameseLocaleEnglishForAnyOther) {
    // The code has to match as a whole: "vie" begins with "vi" and still gives English, as does an
    // empty code.
    const struct {
        const char* code;
        Language language;
    } cases[] = {{"vi", Language::Vietnamese}, {"en", Language::English},
                 {"fr", Language::English},    {"", Language::English},
                 {"vie", Language::English},   {"zh", Language::English}};
    for (const auto& c : cases) {
        EXPECT_EQ(rokka::languageOfLocale(c.code), c.language) << c.code;
    }
}

TEST_F(LanguageSwitcherTest, TheLocalesLanguageHoldsUntilThePlayerChoosesAndTheChoiceStays) {
    // This default lives outside the temporary store, so it would leak into later tests that
    // expect Vietnamese. The destructor puts it back however the test ends.
    struct Restore {
        ~Restore() { rokka::Preferences::setLanguageUntilChosen(Language::Vietnamese); }
    } restore;
    rokka::Preferences::setLanguageUntilChosen(Language::English);
    EXPECT_EQ(switcher()->getCurrentLanguage(), Language::English);
    // The system's language is never written: another locale next time shows its own.
    rokka::Preferences::setLanguageUntilChosen(Language::Vietnamese);
    EXPECT_EQ(switcher()->getCurrentLanguage(), Language::Vietnamese);
    // The default is English again here, so the Vietnamese read below can only come from the
    // player's choice outranking it.
    rokka::Preferences::setLanguageUntilChosen(Language::English);
    switcher()->changeLanguage(Language::Vietnamese);
    EXPECT_EQ(switcher()->getCurrentLanguage(), Language::Vietnamese);
    // Reading the store directly shows that the choice was written even though it equals the usual
    // default.
    EXPECT_EQ(zu::get<rokka::data::ChosenLanguage>(), Language::Vietnamese);
}

TEST_F(LanguageSwitcherTest, HoldersStartInTheCurrentLanguageAndRenderOnlyOnceKeyed) {
    switcher()->changeLanguage(Language::English);
    RecordingText text;
    EXPECT_EQ(text.getLanguage(), Language::English);
    EXPECT_EQ(text.getKey(), LanguageSwitcher::NullKey);
    // Building a holder renders nothing; the first text arrives with the first key.
    EXPECT_EQ(text.renders(), 0);

    text.setKey("test_amount", {"10"});
    EXPECT_EQ(text.getText(), "You received 10 chips.");
    // Changing only the arguments keeps the key and renders at once.
    text.setFormat({"20"});
    EXPECT_EQ(text.getText(), "You received 20 chips.");
    // A key set without arguments also drops the old ones, so "20" cannot slip into a later text.
    text.setKey("test_plain");
    EXPECT_TRUE(text.getFormat().empty());
    EXPECT_EQ(text.getText(), "Play now");
}

TEST_F(LanguageSwitcherTest, ChangingLanguageRerendersEveryLiveHolderAndIsStored) {
    RecordingText plain;
    plain.setKey("test_plain");
    RecordingText amount;
    amount.setKey("test_amount", {"5"});
    // Never given a key, it is still registered, so the language change renders NullKey and it
    // shows "null".
    RecordingText keyless;
    auto gone = std::make_unique<RecordingText>();
    gone->setKey("test_plain");
    // The bare address is kept only to ask whether it is still registered. It is not dereferenced
    // after the holder is gone.
    const rokka::MultilingualDelegate* goneAddress = gone.get();
    ASSERT_TRUE(switcher()->hasDelegate(goneAddress));
    gone.reset();
    EXPECT_FALSE(switcher()->hasDelegate(goneAddress));

    // Listeners hear of the change once the texts already show it.
    std::vector<std::string> seenByListener;
    // The lambda refers to the holders and the vector above, so the listener is declared after
    // them and is destroyed before them. It copies the texts at the moment of the call, which
    // proves the order: holders first, listeners second.
    rokka::LanguageListener listener([&](Language language) {
        seenByListener = {LanguageSwitcher::codeOf(language), plain.getText(), amount.getText()};
    });
    switcher()->changeLanguage(Language::English);

    EXPECT_EQ(plain.getText(), "Play now");
    EXPECT_EQ(amount.getText(), "You received 5 chips.");
    EXPECT_EQ(keyless.getText(), "null");
    EXPECT_EQ(seenByListener,
              (std::vector<std::string>{"en", "Play now", "You received 5 chips."}));

    // Reopening the store shows that the choice was saved and not merely held by the switcher.
    store_.reopen();
    EXPECT_EQ(zu::get<rokka::data::ChosenLanguage>(), Language::English);
    // The holders are still registered after the reopening and follow the next change too.
    switcher()->changeLanguage(Language::Vietnamese);
    EXPECT_EQ(plain.getText(), "Chơi ngay");
}

TEST_F(LanguageSwitcherTest, AHolderDestroyedDuringAChangeIsNotRenderedAgain) {
    // One holder's re-render destroys the others (a dialog closing itself).
    std::vector<std::unique_ptr<RecordingText>> others;
    // Its render destroys the other holders while the switcher is in the middle of its round. A
    // switcher walking a plain copy of its holders would then call into freed objects.
    class Closer : public RecordingText {
    public:
        explicit Closer(std::vector<std::unique_ptr<RecordingText>>& victims) : victims_(victims) {}
        void setText(const std::string& text) override {
            RecordingText::setText(text);
            // On a second render the vector is already empty, so clearing it again does nothing.
            victims_.clear();
        }

    private:
        std::vector<std::unique_ptr<RecordingText>>& victims_;
    };
    for (int i = 0; i < 4; ++i) {
        others.push_back(std::make_unique<RecordingText>());
    }
    Closer closer(others);
    // Declared before the remover, whose lambda refers to it, and filled only afterwards. The
    // remover then destroys a listener that registered later than itself, during the notification.
    std::unique_ptr<rokka::LanguageListener> listener;
    rokka::LanguageListener remover([&](Language) { listener.reset(); });
    listener = std::make_unique<rokka::LanguageListener>([](Language) {});

    switcher()->changeLanguage(Language::English);
    // An empty vector proves that the closer was rendered and that the change ran through to its
    // end.
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(closer.getLanguage(), Language::English);
}

TEST_F(LanguageSwitcherTest, LayoutKeyRendersPlaceholdersAsNothingUntilCodeFormatsIt) {
    // LayoutText is reference counted, so it is made through makeRef and not placed on the stack
    // like RecordingText.
    auto text = platform::makeRef<LayoutText>();
    AssertionRecorder assertions("Classes/common/MultilingualText");
    EXPECT_TRUE(
        text->onAssignCustomProperty(text.get(), "multilingual_key", platform::Value("test_two")));
    // A layout can name a key but no arguments, so ten empty ones are filled in. "test_two" uses
    // two of them and becomes " gặp ", and no missing argument is logged.
    EXPECT_EQ(text->getFormat().size(), 10u);
    EXPECT_EQ(text->getText(), " gặp ");
    text->setFormat({"Nam", "Huy"});
    EXPECT_EQ(text->getText(), "Nam gặp Huy");
    // The key was set by then, so the end of loading has nothing to report.
    text->onNodeLoaded(nullptr, nullptr);
    EXPECT_EQ(assertions.count(), 0u);

    // Not ours: another name, or a property meant for another node.
    auto other = platform::makeRef<LayoutText>();
    EXPECT_FALSE(
        text->onAssignCustomProperty(text.get(), "colour_key", platform::Value("test_plain")));
    // The target is checked as well as the name: the same property aimed at another node is
    // refused and leaves this key alone.
    EXPECT_FALSE(text->onAssignCustomProperty(other.get(), "multilingual_key",
                                              platform::Value("test_plain")));
    EXPECT_EQ(text->getKey(), "test_two");
    EXPECT_FALSE(text->onAssignMember(text.get(), "descriptionLabel", nullptr));
    EXPECT_EQ(assertions.count(), 0u);
}

TEST_F(LanguageSwitcherTest, LayoutHoldersWithoutAStringKeyAreReported) {
    AssertionRecorder assertions("Classes/common/MultilingualText");
    auto keyless = platform::makeRef<LayoutText>();
    // The end of loading is where a missing key shows, since only then can no further property
    // arrive.
    keyless->onNodeLoaded(nullptr, nullptr);
    EXPECT_EQ(assertions.count(), 1u);

    // A number is reported and still taken as its text.
    auto numbered = platform::makeRef<LayoutText>();
    EXPECT_TRUE(
        numbered->onAssignCustomProperty(numbered.get(), "multilingual_key", platform::Value(42)));
    EXPECT_EQ(numbered->getKey(), "42");
    EXPECT_EQ(assertions.count(), 2u);
}

// No fixture and no store here: code that asks for the language this early must get the default.
TEST(LanguageBeforeTheDataStore, ReadsAsVietnamese) {
    EXPECT_EQ(LanguageSwitcher::getInstance()->getCurrentLanguage(), Language::Vietnamese);
}

TEST(LanguageTables, TheGameTablesLoadThroughTheStartUpSearchPaths) {
    TemporaryDataStore store;
    auto* files = platform::FileSystem::getInstance();
    files->setResourceRoot(ROKKA_RESOURCES_DIR);
    // The same folders the game searches, given relative to the resource root set above.
    files->setSearchPaths({"Resources-gen", "Resources-gen/scenes", "Resources-main"});
    LanguageSwitcher::getInstance()->initialize();
    // Recording starts after the tables are loaded, so the count at the end covers only the three
    // lookups.
    AssertionRecorder assertions("Classes/common/LanguageSwitcher");
    auto* switcher = LanguageSwitcher::getInstance();
    EXPECT_EQ(switcher->getText(Language::English, "info_dialog_ok"), "OK");
    EXPECT_EQ(switcher->getText(Language::Vietnamese, "info_dialog_ok"), "Đồng ý");
    // The space before "chips" is a no-break space, which keeps the amount and its unit on one
    // line. An ordinary space in the table would fail this comparison.
    EXPECT_EQ(switcher->getText(Language::English, "received_money_with_amount", {"1,000"}),
              "Congratulations! You received 1,000\u00a0chips.");
    EXPECT_EQ(assertions.count(), 0u);
}

}  // namespace
