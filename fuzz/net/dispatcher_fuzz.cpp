// Arbitrary bytes read as requests and answered by the dispatcher, the way
// the socket loop does it: a read error is answered as `invalido`, and the
// game store and the random source live on from one input to the next, so
// a new game of one input is played on by the next. Checks, for every term:
// exactly one reply, of a kind that request may get; the reply reads back
// as one term; the request and the reply each make one console line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "server/ai/random.h"
#include "server/net/console_text.h"
#include "server/net/dispatcher.h"
#include "server/rules/store.h"
#include "wire/term_reader.h"
#include "wire/term_writer.h"

namespace {

using korvo::wire::Term;

void check(bool ok) {
  if (!ok) std::abort();
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

struct Reply {
  std::string_view name;
  size_t arity;  // 0: an atom
};

// The reply a request gets when it succeeds, and when it fails.
struct Expected {
  Reply ok;
  Reply error;
};

Expected expectedFor(const Term& request) {
  struct Known {
    std::string_view name;
    size_t arity;
    Expected replies;
  };
  static constexpr Known kKnown[] = {
      {"servidor_inicializa", 3, {{"servidor_inicializa_ok", 0}, {"servidor_inicializa_erro", 0}}},
      {"servidor_jogada_valida", 7, {{"servidor_jogada_valida", 2}, {"servidor_jogada_valida_erro", 0}}},
      {"servidor_pede_jogada", 3, {{"servidor_pede_jogada", 3}, {"invalido", 0}}},
      {"servidor_jogadas_validas", 3, {{"servidor_jogadas_validas", 1}, {"invalido", 0}}},
      {"servidor_marca", 3, {{"servidor_marca", 1}, {"invalido", 0}}},
      {"servidor_pontuacao", 2, {{"servidor_pontuacao", 8}, {"invalido", 0}}},
  };
  for (const Known& k : kKnown)
    if (request.isCompound(k.name, k.arity)) return k.replies;
  if (request.isAtom("end_of_file")) return {{"eof", 0}, {"eof", 0}};
  if (request.isAtom("hastalavista")) return {{"baby", 0}, {"baby", 0}};
  return {{"invalido", 0}, {"invalido", 0}};
}

bool is(const Term& t, Reply r) { return r.arity == 0 ? t.isAtom(r.name) : t.isCompound(r.name, r.arity); }

// One line that shows as it came: no line end, separator or
// bidirectional control survives the escape.
bool oneLine(std::string text) {
  std::string work;
  korvo::escapa_linha_de_consola(text, work);
  for (const char* breaking :
       {"\n", "\r", "\x1b", "\u2028", "\u2029", "\u202a", "\u202e", "\u2066", "\u2069"})
    if (text.find(breaking) != std::string::npos) return false;
  return true;
}

void answer(const Term& request, korvo::Armazem& store, korvo::Aleatorio& random, std::ostream& trace) {
  Term reply;
  korvo::servidor_leitura(request, store, random, trace, reply);
  const Expected e = expectedFor(request);
  check(is(reply, e.ok) || is(reply, e.error));
  // The reply as the client receives it: one term and its full stop.
  const std::string quoted = korvo::wire::writeQuoted(reply);
  korvo::wire::StringSource source(quoted + ".\n");
  korvo::wire::TermReader reader(source);
  korvo::wire::ReadResult back = reader.read();
  check(back.ok && !back.endOfInput && back.term == reply);
  check(reader.read().endOfInput);
  check(oneLine("Recebido: " + korvo::wire::writePlain(request)));
  check(oneLine("Enviado: " + korvo::wire::writePlain(reply)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static korvo::Armazem store;
  static korvo::Aleatorio random;
  static NullBuffer nothing;
  static std::ostream trace(&nothing);
  korvo::wire::StringSource source(std::string(reinterpret_cast<const char*>(data), size));
  korvo::wire::TermReader reader(source);
  korvo::wire::ReadBuffer read;
  // Every read takes at least one byte, or gives the end of the input.
  for (size_t i = 0; i <= size + 1; ++i) {
    reader.read(read);
    answer(read.ok() ? read.term() : Term::makeAtom("invalido"), store, random, trace);
    if (read.endOfInput()) return 0;
  }
  check(false);
  return 0;
}
