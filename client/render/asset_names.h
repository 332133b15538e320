#pragma once
// Every file of modelos/, named once: the client loads these, the asset
// generator writes them, the viewer shows them and the tests read them
// back. The build takes its list of the generator's outputs from the
// quoted names in this file, so a name is added here and nowhere else.

#include <array>
#include <string>
#include <string_view>

namespace korvo::assets {

// The fonts and the particles' sprites.
inline constexpr std::string_view kOrangeFont = "fmorange.tga";
inline constexpr std::string_view kTitleFont = "fmtitle.tga";
inline constexpr std::string_view kButtonFont = "fmbotaos.tga";
inline constexpr std::string_view kSparkSprite = "particula.tga";
inline constexpr std::string_view kStarSprite = "estrela.tga";

// The board and its stones for one board size; the low-detail stones are
// drawn while the camera moves.
struct BoardSet {
  std::string_view board;
  std::string_view boardTexture;
  std::string_view whiteStone;
  std::string_view blackStone;
  std::string_view whiteStoneLow;
  std::string_view blackStoneLow;
};
inline constexpr BoardSet kBoard9 = {
    "tabuleiro_9x9.3DS",  "tabuleiro_9x9.tga",           "peca_branca_9x9.3DS",
    "peca_preta_9x9.3DS", "peca_branca_9x9_simples.3DS", "peca_preta_9x9_simples.3DS",
};
inline constexpr BoardSet kBoard13 = {
    "tabuleiro_13x13.3DS",  "tabuleiro_13x13.tga",           "peca_branca_13x13.3DS",
    "peca_preta_13x13.3DS", "peca_branca_13x13_simples.3DS", "peca_preta_13x13_simples.3DS",
};
inline constexpr BoardSet kBoard19 = {
    "tabuleiro_19x19.3DS",  "tabuleiro_19x19.tga",           "peca_branca_19x19.3DS",
    "peca_preta_19x19.3DS", "peca_branca_19x19_simples.3DS", "peca_preta_19x19_simples.3DS",
};
// The 9 x 9 set for 9 lines, the 13 x 13 one for 13, else the 19 x 19 one.
constexpr const BoardSet& boardSet(int lines) {
  return lines == 9 ? kBoard9 : lines == 13 ? kBoard13 : kBoard19;
}

// The lanterns and the wood the board and the stands share.
inline constexpr std::string_view kLanternStand = "andom_madeira.3DS";
inline constexpr std::string_view kLanternPaper = "andom_papel.3DS";
inline constexpr std::string_view kLanternPaperTexture = "papel_andom.tga";
inline constexpr std::string_view kSideWood = "madeira_lado.tga";
inline constexpr std::string_view kDarkWood = "madeira_escura.tga";

// The temple's models and pictures.
inline constexpr std::string_view kTempleRoom = "templo_dentro.3DS";
inline constexpr std::string_view kTatami = "tatami.tga";
inline constexpr std::string_view kShoji = "shoji.tga";
inline constexpr std::string_view kCeiling = "teto.tga";
inline constexpr std::string_view kBowls = "potes.3DS";
inline constexpr std::string_view kFigure = "shugenja.3DS";
inline constexpr std::string_view kRobe = "manto.tga";
inline constexpr std::string_view kScreen = "byoubu.3DS";
inline constexpr std::string_view kScreenPainting = "byoubu_pintura.tga";
inline constexpr std::string_view kSecondScreen = "byoubu2.3DS";
inline constexpr std::string_view kSecondScreenPainting = "byoubu2_pintura.tga";

// The universe's planet and moon.
inline constexpr std::string_view kEarth = "terra.3DS";
inline constexpr std::string_view kEarthTexture = "terra.tga";
inline constexpr std::string_view kMoon = "lua.3DS";
inline constexpr std::string_view kMoonTexture = "lua.tga";

// All of them, in the order above.
inline constexpr std::array kAllAssets = {
    kOrangeFont,
    kTitleFont,
    kButtonFont,
    kSparkSprite,
    kStarSprite,
    kBoard9.board,
    kBoard9.boardTexture,
    kBoard9.whiteStone,
    kBoard9.blackStone,
    kBoard9.whiteStoneLow,
    kBoard9.blackStoneLow,
    kBoard13.board,
    kBoard13.boardTexture,
    kBoard13.whiteStone,
    kBoard13.blackStone,
    kBoard13.whiteStoneLow,
    kBoard13.blackStoneLow,
    kBoard19.board,
    kBoard19.boardTexture,
    kBoard19.whiteStone,
    kBoard19.blackStone,
    kBoard19.whiteStoneLow,
    kBoard19.blackStoneLow,
    kLanternStand,
    kLanternPaper,
    kLanternPaperTexture,
    kSideWood,
    kDarkWood,
    kTempleRoom,
    kTatami,
    kShoji,
    kCeiling,
    kBowls,
    kFigure,
    kRobe,
    kScreen,
    kScreenPainting,
    kSecondScreen,
    kSecondScreenPainting,
    kEarth,
    kEarthTexture,
    kMoon,
    kMoonTexture,
};

// The name the client loads an asset by: in modelos/, written with a
// backslash as in the error box's text (render/paths.h resolves it).
inline std::string clientPath(std::string_view asset) { return "modelos\\" + std::string(asset); }

}  // namespace korvo::assets
