#pragma once
// Where the client looks for engines: the user's motores.conf and the
// engines installed on this machine.

#include <optional>
#include <string>
#include <vector>

#include "client/engine/engine_list.h"

namespace korvo::engine {

// $XDG_CONFIG_HOME/korvo/motores.conf, or ~/.config/korvo/motores.conf;
// nothing when neither variable gives a folder.
std::optional<std::string> engineConfigPath();

// The folder that holds the running program, or "" when unknown.
std::string programFolder();

// GNU Go when gnugo is on PATH or in /usr/games, and korvo_gtp (its six
// levels and its tree search) when it lies in `folder`.
std::vector<EngineSpec> installedEngines(const std::string& folder);

// The engines of motores.conf (problems go to standard error with their
// line) followed by the installed ones.
std::vector<EngineSpec> loadEngineList();

}  // namespace korvo::engine
