#pragma once
// korvo_gtp's main loop: input in bounded lines to the session, each reply
// written and flushed, and a line on the error stream when the input ends
// in a way a controller never ends it.

#include <cstddef>
#include <functional>
#include <ostream>

#include "server/gtp/platform_input.h"
#include "server/gtp/session.h"

namespace korvo::gtp_motor {

// Reads through le until quit or the end of input; the program's exit
// status: 0 for quit or a plain end, 1 after a read error or an input that
// ends inside a line too long to be a command.
int corre_motor(Sessao& sessao, const std::function<Pedaco(char*, size_t)>& le, std::ostream& saida,
                std::ostream& erros);

}  // namespace korvo::gtp_motor
