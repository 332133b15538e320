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
    EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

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
  EXPECT_EQ(english.rfind("could not read game.sgf (", 0), 0u) << english;
  EXPECT_EQ(portuguese.rfind("não foi possível ler game.sgf (", 0), 0u) << portuguese;
}

// Score table: the labels start at -275 (rows) and -400 (players); the
// captures, territory and total columns end at -90, 210 and 350, and four
// digits take 100 units.
constexpr float kAdvance = 25;
constexpr float kHeadingX = -275;
constexpr float kPlayerX = -400;
constexpr float kColumnEnds[] = {-90, 210, 350};
constexpr float kDigitsWidth = 100;

TEST(ScoreLabels, HeadingWordsStandOverTheirColumnsAndNamesBeforeTheNumbers) {
  for (const Language chosen : {Language::Portuguese, Language::English}) {
    const Label& heading = labels::kColumns.in(chosen);
    // Each word ends within the last digit cell of its column and starts
    // after the previous column has ended.
    float previousEnd = kHeadingX - kAdvance;
    size_t column = 0;
    for (size_t i = 0; i < heading.size(); ++i) {
      const bool wordStart =
          heading[i] != render::kSpaceCell && (i == 0 || heading[i - 1] == render::kSpaceCell);
      const bool wordEnd = heading[i] != render::kSpaceCell &&
                           (i + 1 == heading.size() || heading[i + 1] == render::kSpaceCell);
      const float x = kHeadingX + kAdvance * static_cast<float>(i);
      if (wordStart) {
        ASSERT_LT(column, std::size(kColumnEnds)) << "more words than columns";
        EXPECT_GT(x, previousEnd) << "word " << column;
      }
      if (wordEnd) {
        const float right = x + kAdvance;
        EXPECT_LE(right, kColumnEnds[column] + kAdvance) << "word " << column << " ends past its column";
        EXPECT_GT(right, kColumnEnds[column] - kDigitsWidth)
            << "word " << column << " ends before its digits";
        previousEnd = kColumnEnds[column++];
      }
    }
    EXPECT_EQ(column, std::size(kColumnEnds));
    for (const Text* player : {&labels::kBlack, &labels::kWhite}) {
      const float end = kPlayerX + kAdvance * static_cast<float>(player->in(chosen).size());
      EXPECT_LE(end, kColumnEnds[0] - kDigitsWidth);
    }
  }
}

}  // namespace
}  // namespace korvo::app
