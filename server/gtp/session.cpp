/*
 * Turns one GTP line into its reply by looking up the command's name in a table and calling the
 * handler stored there. responde ends any live analysis, parses the line, finds the entry, runs it
 * and frames the text as success or failure by the handler's return value. known_command and
 * list_commands read the same table, so a row makes a command callable and listed at once. m_id
 * and m_cru carry state between responde and a handler that writes the start of its own reply.
 */
#include "server/gtp/session.h"

#include "gtp/response.h"

namespace korvo::gtp_motor {
namespace {

constexpr std::string_view kNome = "Korvo";
constexpr std::string_view kVersao = "1.0";
constexpr std::string_view kVersaoProtocolo = "2";

}  // namespace

// procura takes the first match, so a name entered twice would leave the later row unreachable.
Sessao::Sessao(int nivel, Aleatorio aleatorio, const OpcoesForte& forte)
    : m_partida(kLadoInicial, nivel), m_aleatorio(aleatorio), m_forte(forte) {
  // The order list_commands gives: the required commands first, then the
  // optional ones of the protocol, then those front ends know from GNU Go
  // and from the analysis extensions, then Korvo's own. A command in a file
  // of its own adds one line here.
  m_tabela = {
      {"protocol_version", &Sessao::protocol_version},
      {"name", &Sessao::name},
      {"version", &Sessao::version},
      {"known_command", &Sessao::known_command},
      {"list_commands", &Sessao::list_commands},
      {"quit", &Sessao::quit},
      {"boardsize", &Sessao::boardsize},
      {"clear_board", &Sessao::clear_board},
      {"komi", &Sessao::komi},
      {"play", &Sessao::play},
      {"genmove", &Sessao::genmove},

      {"undo", &Sessao::undo},
      {"showboard", &Sessao::showboard},
      {"final_score", &Sessao::final_score},
      {"final_status_list", &Sessao::final_status_list},
      {"time_settings", &Sessao::time_settings},
      {"time_left", &Sessao::time_left},
      {"fixed_handicap", &Sessao::fixed_handicap},
      {"place_free_handicap", &Sessao::place_free_handicap},
      {"set_free_handicap", &Sessao::set_free_handicap},
      {"loadsgf", &Sessao::loadsgf},
      {"printsgf", &Sessao::printsgf},
      {"reg_genmove", &Sessao::reg_genmove},

      {"list_stones", &Sessao::list_stones},
      {"captures", &Sessao::captures},
      {"query_boardsize", &Sessao::query_boardsize},
      {"get_komi", &Sessao::get_komi},
      {"get_handicap", &Sessao::get_handicap},
      {"move_history", &Sessao::move_history},
      {"level", &Sessao::level},
      {"is_legal", &Sessao::is_legal},
      {"all_legal", &Sessao::all_legal},
      {"countlib", &Sessao::countlib},
      {"estimate_score", &Sessao::estimate_score},
      {"top_moves", &Sessao::top_moves},
      {"top_moves_black", &Sessao::top_moves_black},
      {"top_moves_white", &Sessao::top_moves_white},

      {"kgs-time_settings", &Sessao::kgs_time_settings},
      {"kgs-genmove_cleanup", &Sessao::kgs_genmove_cleanup},
      {"lz-analyze", &Sessao::lz_analyze},
      {"kata-analyze", &Sessao::kata_analyze},
      {"lz-genmove_analyze", &Sessao::lz_genmove_analyze},
      {"kata-genmove_analyze", &Sessao::kata_genmove_analyze},
      {"stop", &Sessao::stop},

      {"korvo-level", &Sessao::korvo_level},
  };
}

// Compares names exactly, case included, and gives null when none fits. The result points into
// m_tabela, so the table must not change while it is held.
const Sessao::Entrada* Sessao::procura(std::string_view nome) const {
  for (const Entrada& e : m_tabela)
    if (e.nome == nome) return &e;
  return nullptr;
}

std::vector<std::string> Sessao::comandos() const {
  std::vector<std::string> nomes;
  for (const Entrada& e : m_tabela) nomes.push_back(e.nome);
  return nomes;
}

std::string Sessao::responde(std::string_view linha) {
  // Any line, even an empty one, ends a live analysis.
  m_analise.para();
  auto comando = gtp::parseCommand(linha);
  // A line with no command in it gets no reply at all, not even an empty success.
  if (!comando) return {};
  const Entrada* e = procura(comando->name);
  // Returns before m_id and m_cru are touched, so an unknown command leaves them as the last known
  // one set them.
  if (!e) return gtp::formatFailure(comando->id, "unknown command");
  std::string texto;
  // Set before the handler runs, because a handler that streams has to open its reply with this id
  // itself.
  m_id = comando->id;
  // Cleared for each command; left over from a streamed reply, it would make the next ordinary one
  // go out without its "=" or "?" framing.
  m_cru = false;
  const bool ok = e->tratador(*this, comando->args, texto);
  // The start of the reply is already written, so the text goes back unframed and ok is not looked
  // at.
  if (m_cru) return texto;
  return ok ? gtp::formatSuccess(comando->id, texto) : gtp::formatFailure(comando->id, texto);
}

std::string Sessao::recusa_linha_longa(std::string_view inicio) const {
  auto comando = gtp::parseCommand(inicio);
  // A start that parses to no command still gets a failure, just without an id.
  return gtp::formatFailure(comando ? comando->id : std::nullopt, "command line too long");
}

bool Sessao::protocol_version(const std::vector<std::string>&, std::string& texto) {
  texto = kVersaoProtocolo;
  return true;
}

bool Sessao::name(const std::vector<std::string>&, std::string& texto) {
  texto = kNome;
  return true;
}

bool Sessao::version(const std::vector<std::string>&, std::string& texto) {
  texto = kVersao;
  return true;
}

bool Sessao::known_command(const std::vector<std::string>& a, std::string& texto) {
  if (a.size() != 1) {
    texto = "syntax error";
    return false;
  }
  texto = procura(a[0]) ? "true" : "false";
  return true;
}

bool Sessao::list_commands(const std::vector<std::string>&, std::string& texto) {
  // The last name ends in a newline too, so the text passed to formatSuccess is not trimmed here.
  for (const Entrada& e : m_tabela) texto += e.nome + "\n";
  return true;
}

bool Sessao::quit(const std::vector<std::string>&, std::string&) {
  // Sets a flag and nothing more, so responde still returns the success reply before the caller
  // sees terminou() become true.
  m_terminou = true;
  return true;
}

}  // namespace korvo::gtp_motor
