#pragma once
// The captions and texts of the client's message boxes, in Portuguese and
// in English. A Message reads as the text of the client's language.
//
// Adding a message: one line in the namespace below,
//   inline constexpr Message kName{"Português", "English"};

#include <string_view>

#include "client/app/core/language.h"

namespace korvo::app {

struct Message {
  std::string_view portuguese;
  std::string_view english;

  constexpr std::string_view in(Language chosen) const {
    return chosen == Language::English ? english : portuguese;
  }
  std::string_view current() const { return in(language()); }
  operator std::string_view() const { return current(); }  // NOLINT: reads as its text
};

namespace messages {

// The advisor's run over a game: "Análise: 12 de 57 · Esc cancela".
inline constexpr Message kAnalysisProgress{"Análise: ", "Analysis: "};
inline constexpr Message kAnalysisOf{" de ", " of "};
inline constexpr Message kAnalysisCancel{" · Esc cancela", " · Esc cancels"};

inline constexpr Message kLoadCaption{"Erro de carregamento", "Loading error"};
inline constexpr Message kServerCaption{"Erro de servidor", "Server error"};
inline constexpr Message kEngineCaption{"Erro do motor", "Engine error"};
inline constexpr Message kOpenCaption{"Erro ao abrir partida", "Could not open the game"};
// Followed by the engine's name, ": " and the reason.
inline constexpr Message kEngine{"Motor ", "Engine "};
inline constexpr Message kServerLost{"Não foi possível estabelecer uma ligação ou a ligação perdeu-se",
                                     "Could not connect to the server, or the connection was lost"};
// Followed by what the server answered, quoted.
inline constexpr Message kNewGameRefused{"O servidor não começou a partida e respondeu ",
                                         "The server did not start the game and answered "};
// Followed by the asset name ("modelos\potes.3DS").
inline constexpr Message kCannotLoad{"Erro ao carregar ", "Could not load "};
inline constexpr Message kParticles{"Erro ao criar sistema de partículas",
                                    "Could not create a particle system"};
inline constexpr Message kAddress{"Erro de tentativa de descobrir o endereço IP local",
                                  "Could not find the local IP address"};
inline constexpr Message kEvents{"Erro ao eventos de thread", "Could not create the thread events"};
inline constexpr Message kThread{"Erro ao criar o thread de cliente", "Could not create the client thread"};

// Opening a game file: "<prefix>name (reason)", "name<middle>reason)", and
// the two records Korvo cannot show.
inline constexpr Message kCannotRead{"não foi possível ler ", "could not read "};
inline constexpr Message kNotAGame{" não é uma partida legível (", " is not a readable game ("};
inline constexpr Message kBoardOf{"tabuleiro de ", "a board of "};
inline constexpr Message kBoardsShown{": o Korvo joga em 9x9, 13x13 e 19x19",
                                      ": Korvo plays on 9x9, 13x13 and 19x19"};
// An impossible handicap: "HA[10]<board>9x9<most>9<stones>", or
// "HA[3]<but>2<blackStones>".
inline constexpr Message kHandicapBoard{": um tabuleiro de ", ": a board of "};
inline constexpr Message kHandicapMost{" leva no máximo ", " takes at most "};
inline constexpr Message kHandicapStones{" pedras de vantagem", " handicap stones"};
inline constexpr Message kHandicapBut{" mas AB põe ", " but AB sets "};
inline constexpr Message kBlackStones{" pedras pretas", " black stones"};
inline constexpr Message kMovesOf{" jogadas: o Korvo mostra partidas de até ",
                                  " moves: Korvo shows games of up to "};
// A move of an opened game the server refused: "<move>N (B D4)<refused>".
inline constexpr Message kReviewMove{"jogada ", "move "};
inline constexpr Message kReviewRefused{") recusada pelas regras do Korvo", ") refused by Korvo's rules"};
// An opened game's facts, each before its value.
inline constexpr Message kBlackPlayerFact{"Pretas: ", "Black: "};
inline constexpr Message kWhitePlayerFact{"Brancas: ", "White: "};
inline constexpr Message kResultFact{"Resultado: ", "Result: "};
inline constexpr Message kDateFact{"Data: ", "Date: "};
inline constexpr Message kKomiFact{"Komi: ", "Komi: "};
inline constexpr Message kHandicapFact{"Vantagem: ", "Handicap: "};
inline constexpr Message kStonesFact{" pedras", " stones"};

// Asked before a game in progress is given up.
inline constexpr Message kResignCaption{"Desistir", "Resign"};
inline constexpr Message kResignQuestion{"Desistir desta partida?", "Resign this game?"};
inline constexpr Message kQuitCaption{"Sair", "Quit"};
inline constexpr Message kQuitQuestion{"Sair do Korvo a meio da partida?",
                                       "Quit Korvo in the middle of the game?"};
inline constexpr Message kYes{"Sim", "Yes"};
inline constexpr Message kNo{"Não", "No"};

}  // namespace messages

}  // namespace korvo::app
