// The desktop's language, read as glibc reads it, and the flag that has the
// focus at start: Enter then picks that language.
#include "tests/support/window_fixture.h"

#include "shell/desktop_language.h"

#include <map>

namespace tavo::testing {
namespace {

// One environment with what must follow from it: the languages in order of preference, and the
// flag focused at start. The flag is 0, the first, when none of the languages has one.
struct LanguageCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::vector<std::string> languages;
  int focusedFlag;  // of it, en, de, fr, es
};
// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class DesktopLanguageTest : public WindowFixture, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(DesktopLanguageTest, Languages) {
  const auto& variables = GetParam().environment;
  // A variable that is missing reads as an empty string, so unset and empty look the same to the
  // code under test.
  const auto read = [&variables](const char* name) {
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  };
  EXPECT_EQ(desktopLanguages(read), GetParam().languages);
}

TEST_P(DesktopLanguageTest, FocusedFlagAndEnter) {
  // Has to be set before load(), since the focus is checked as soon as the window is loaded.
  environment = GetParam().environment;
  ASSERT_TRUE(load());
  const int flag = GetParam().focusedFlag;
  EXPECT_TRUE(hasFocus(flagButtons().at(static_cast<std::size_t>(flag))));
  press(Qt::Key_Return);
  ASSERT_EQ(window().state().step, Step::welcome);
  // In the order of the flag buttons, so one index serves both. For flag 2 the message must read
  // "de 3", which shows that Enter picked German and not just any language.
  const char* codes[] = {"it", "en", "de", "fr", "es"};
  EXPECT_EQ(message(3), QString::fromLatin1(codes[flag]) + QStringLiteral(" 3"));
}

using Env = std::map<std::string, std::string>;
using Languages = std::vector<std::string>;

// LC_ALL wins over LC_MESSAGES, and that over LANG; territory, character set and modifier are cut
// off, so fr_BE@euro gives fr. LANGUAGE goes before them, but counts only if they name a locale
// other than C. In eo:pt::es_ES the empty entry is dropped, eo and pt have no flag, and es gets
// the focus, flag 4. Case names become test names, so they must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Environments, DesktopLanguageTest,
    ::testing::Values(
        LanguageCase{"NothingSet", Env{}, Languages{}, 0},
        LanguageCase{"LangGerman", Env{{"LANG", "de_DE.UTF-8"}}, Languages{"de"}, 2},
        LanguageCase{"LangWithModifier", Env{{"LANG", "fr_BE@euro"}}, Languages{"fr"}, 3},
        LanguageCase{"LangAlone", Env{{"LANG", "es"}}, Languages{"es"}, 4},
        LanguageCase{"LangC", Env{{"LANG", "C.UTF-8"}}, Languages{}, 0},
        LanguageCase{"LangPosix", Env{{"LANG", "POSIX"}}, Languages{}, 0},
        LanguageCase{"NotOfTheFive", Env{{"LANG", "pt_BR.UTF-8"}}, Languages{"pt"}, 0},
        LanguageCase{"LcMessagesBeforeLang", Env{{"LANG", "it_IT.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}},
                     Languages{"en"}, 1},
        LanguageCase{"LcAllBeforeAll",
                     Env{{"LANG", "it_IT"}, {"LC_MESSAGES", "en_GB"}, {"LC_ALL", "es_ES.UTF-8"}},
                     Languages{"es"}, 4},
        LanguageCase{"EmptyLcAllIsUnset", Env{{"LC_ALL", ""}, {"LANG", "de_AT.UTF-8"}}, Languages{"de"}, 2},
        LanguageCase{"LanguageListFirst", Env{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr_FR:it"}},
                     Languages{"fr", "it"}, 3},
        LanguageCase{"LanguageListPassesUnknown", Env{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "eo:pt::es_ES"}},
                     Languages{"eo", "pt", "es"}, 4},
        LanguageCase{"LanguageIgnoredUnderC", Env{{"LANG", "C"}, {"LANGUAGE", "de"}}, Languages{}, 0},
        LanguageCase{"LanguageWithoutLocale", Env{{"LANGUAGE", "de"}}, Languages{}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tavo::testing
