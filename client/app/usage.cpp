/*
 * Recognises a request for help on the command line and supplies the text in Portuguese or
 * English. The client's text is fixed, so clientUsage hands out a view of a constant; the
 * launcher's contains a path known only at run time, so launcherUsage builds a string. In the
 * client, main tests asksForHelp first and returns after printing, before a window is opened.
 */
#include "client/app/usage.h"

namespace korvo::app {

namespace {

// Descriptions start 22 columns in. The --engine line looks two columns too wide here because each
// escaped quote prints as one character.
constexpr std::string_view kClientPortuguese =
    "Uso: Korvo [--engine \"COMANDO\"] [PARTIDA.sgf]\n"
    "Joga Go num templo 3D ou no espaço; as regras são do korvo_server, que o\n"
    "comando korvo arranca com o Korvo.\n"
    "\n"
    "  PARTIDA.sgf         abre essa partida na última posição\n"
    "  --engine \"COMANDO\"  o motor GTP que o COMANDO arranca joga por cada cor\n"
    "                      do computador nesta sessão\n"
    "  -h, --help          mostra estas opções e sai\n"
    "\n"
    "Ambiente: KORVO_HOST (o endereço do servidor); LC_ALL, LC_MESSAGES, LANG\n"
    "(en... dá inglês); KORVO_PRESENT=swap (troca sempre os buffers, mesmo\n"
    "num renderizador por software).\n"
    "Partidas em $XDG_DATA_HOME/korvo/partidas/, escolhas em\n"
    "$XDG_CONFIG_HOME/korvo/korvo.conf, motores em\n"
    "$XDG_CONFIG_HOME/korvo/motores.conf.\n";

// Says the same as the Portuguese text in the same order, so a changed option or path has to be
// edited in both. The names partidas and motores.conf are real paths and stay untranslated.
constexpr std::string_view kClientEnglish =
    "Usage: Korvo [--engine \"COMMAND\"] [GAME.sgf]\n"
    "Plays Go in a 3D temple or in outer space; the rules are korvo_server's,\n"
    "which the korvo command starts along with Korvo.\n"
    "\n"
    "  GAME.sgf            opens that game at its last position\n"
    "  --engine \"COMMAND\"  the GTP engine COMMAND starts plays every computer\n"
    "                      colour for this run\n"
    "  -h, --help          lists these options and exits\n"
    "\n"
    "Environment: KORVO_HOST (the server's address); LC_ALL, LC_MESSAGES, LANG\n"
    "(en... gives English); KORVO_PRESENT=swap (always swap the buffers, even\n"
    "on a software renderer).\n"
    "Games in $XDG_DATA_HOME/korvo/partidas/, choices in\n"
    "$XDG_CONFIG_HOME/korvo/korvo.conf, engines in\n"
    "$XDG_CONFIG_HOME/korvo/motores.conf.\n";

}  // namespace

// Starts at 1 to pass over the program's name, and compares whole arguments only.
bool asksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // With "--engine -h game.sgf" the index moves from 1 to 2 here and to 3 in the loop, so -h
    // counts as the command and the result is false. If --engine comes last, the index merely
    // passes argc and the loop ends without reading further.
    if (arg == "--engine")
      ++i;  // its command
    else if (arg == "--help" || arg == "-h")
      return true;
  }
  return false;
}

// Any language but English gets Portuguese. The view points at a string literal and stays valid
// for the whole run.
std::string_view clientUsage(Language chosen) {
  return chosen == Language::English ? kClientEnglish : kClientPortuguese;
}

std::string launcherUsage(Language chosen, std::string_view logPath) {
  const bool english = chosen == Language::English;
  std::string text = english ? "Usage: korvo [Korvo's options] [GAME.sgf]\n"
                               "Starts korvo_server unless one already answers where the client looks,\n"
                               "runs Korvo with these arguments and stops the server it started when\n"
                               "Korvo ends; its exit code is Korvo's.\n"
                               "The server's log (every request and reply) goes to\n  "
                             : "Uso: korvo [opções do Korvo] [PARTIDA.sgf]\n"
                               "Arranca o korvo_server, a não ser que já responda um onde o cliente o\n"
                               "procura, corre o Korvo com estes argumentos e pára o servidor que\n"
                               "arrancou quando o Korvo termina; o código de saída é o do Korvo.\n"
                               "O registo do servidor (cada pedido e resposta) vai para\n  ";
  // Both openings end in a line break and two spaces, which puts the path indented on its own
  // line.
  text += logPath;
  // The closing blank line separates this text from the client's usage printed after it.
  text +=
      english
          ? "\n($XDG_STATE_HOME/korvo/, else ~/.local/state/korvo/; written anew at each start).\n\n"
          : "\n($XDG_STATE_HOME/korvo/, senão ~/.local/state/korvo/; escrito de novo a cada arranque).\n\n";
  return text;
}

}  // namespace korvo::app
