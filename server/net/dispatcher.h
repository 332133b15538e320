#pragma once
// The request dispatcher: one request term in, exactly one reply term out,
// with the request's effect on the game store. Requests are matched by name
// and number of arguments, in a fixed order; the first alternative that
// applies gives the reply, and anything unmatched answers `invalido`.

#include <ostream>
#include <string_view>

#include "server/ai/random.h"
#include "server/rules/store.h"
#include "wire/term.h"

namespace korvo {

// `servidor_leitura`: the reply to one request. The computer player's trace
// goes to `traco`. Never fails: bad arguments give the request's error reply.
wire::Term servidor_leitura(const wire::Term& pedido, Armazem& armazem, Aleatorio& aleatorio,
                            std::ostream& traco);
// The same into `resposta`, which may hold the previous reply: its storage is
// reused, so a loop that keeps one reply term answers board after board
// without allocating.
void servidor_leitura(const wire::Term& pedido, Armazem& armazem, Aleatorio& aleatorio, std::ostream& traco,
                      wire::Term& resposta);

// The reply a request gets when it fails: `servidor_inicializa_erro` and
// `servidor_jogada_valida_erro` for those two requests, `invalido` for the
// rest. Also the reply when memory runs out while a request is answered.
std::string_view resposta_de_erro(const wire::Term& pedido);

// `servidor_novo_jogo`: the new-game step, in its fixed order. A refusal
// keeps what the steps before it did (the levels and possibly the size are
// gone, counts and last moves stay).
bool servidor_novo_jogo(Armazem& armazem, const wire::Term& lb, const wire::Term& lw, const wire::Term& n);

}  // namespace korvo
