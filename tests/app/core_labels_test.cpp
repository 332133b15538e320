// The client's two languages: which one the locale picks, and English
// labels that must fit where the Portuguese ones stand.
#include <gtest/gtest.h>

#include <string_view>

#include "client/app/core/game_review.h"
#include "client/app/core/labels.h"
#include "client/app/core/language.h"
#include "client/app/core/messages.h"

namespace korvo::app {
namespace {

// The first of lcAll, lcMessages and lang that is neither null nor empty decides alone: with "C"
// in lcMessages, an English lang is not looked at and the result is Portuguese. Portuguese is also
// the answer when nothing is set or the locale names a third language, such as de_DE.
TEST(Language, FirstSetLocaleVariableDecidesAndOnlyEnglishIsEnglish) {
  constexpr Language pt = Language::Portuguese, en = Language::English;
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, pt},
      {nullptr, nullptr, "en_GB.UTF-8", en},
      {nullptr, nullptr, "en", en},
      {nullptr, nullptr, "pt_PT.UTF-8", pt},
      {nullptr, nullptr, "C", pt},
      {nullptr, nullptr, "C.UTF-8", pt},
      {nullptr, nullptr, "POSIX", pt},
      {nullptr, nullptr, "de_DE", pt},
      {nullptr, nullptr, "EN_US", pt},  // locale names are case-sensitive
      {nullptr, "en_US.UTF-8", "pt_BR.UTF-8", en},
      {nullptr, "C", "en_US.UTF-8", pt},
      {"pt_PT.UTF-8", "en_US", "en_US", pt},
      {"en_US.UTF-8", "C", "pt_PT", en},
      {"", "", "en_US", en},  // empty variables count as unset
      {"", "pt_PT", "en_US", pt},
  };
  for (const auto& c : cases) {
    // A null is printed as "-", because a null char pointer must not be streamed.
    EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

// The language is read when kExit or kLoadCaption is converted, not when the result is used:
// exitEnglish still refers to the english member after the switch. The setting outlives a test, so
// a test must choose its language before reading a text.
TEST(Language, TextsReadInTheChosenLanguage) {
  setLanguage(Language::English);
  const Label& exitEnglish = labels::kExit;
  const std::string_view captionEnglish = messages::kLoadCaption;
  setLanguage(Language::Portuguese);
  const Label& exitPortuguese = labels::kExit;
  const std::string_view captionPortuguese = messages::kLoadCaption;
  EXPECT_EQ(&exitEnglish, &labels::kExit.english);
  EXPECT_EQ(&exitPortuguese, &labels::kExit.portuguese);
  EXPECT_EQ(captionEnglish, "Loading error");
  EXPECT_EQ(captionPortuguese, "Erro de carregamento");
}

TEST(Language, AGameFileThatCannotBeOpenedIsExplainedInTheChosenLanguage) {
  setLanguage(Language::English);
  const std::string english = openGameFile("/nonexistent/game.sgf").refusal;
  setLanguage(Language::Portuguese);
  const std::string portuguese = openGameFile("/nonexistent/game.sgf").refusal;
  // rfind from position 0 can match only at the start, so this tests a prefix and leaves the text
  // after the bracket open. The message names the file without its directory.
  EXPECT_EQ(english.rfind("could not read game.sgf (", 0), 0u) << english;
  EXPECT_EQ(portuguese.rfind("não foi possível ler game.sgf (", 0), 0u) << portuguese;
}

}  // namespace
}  // namespace korvo::app
