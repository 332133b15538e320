/*
 * Both functions walk the arguments from index 1 and have to agree on the two spellings of the
 * option, `--engine COMMAND` and `--engine=COMMAND`, so that a command is not mistaken for the
 * game file.
 */
#include "client/app/core/command_line.h"

#include <string>
#include <string_view>

#include "client/engine/engine_list.h"
#include "client/engine/engine_paths.h"
#include "client/engine/error_line.h"

namespace korvo::app {

void chooseEngines(GameFlow& flow, int argc, char** argv) {
  flow.setEngines(engine::loadEngineList());
  constexpr std::string_view kEngineOption = "--engine";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::string_view command;
    if (arg == kEngineOption && i + 1 < argc) {
      // The command is consumed here, so one that itself begins with `--` is not read as an option
      // on the next round.
      command = argv[++i];
    } else if (arg.size() > kEngineOption.size() && arg.substr(0, kEngineOption.size() + 1) == "--engine=") {
      command = arg.substr(kEngineOption.size() + 1);
    } else {
      continue;
    }
    engine::EngineSpec spec;
    std::string reason;
    if (engine::engineFromCommand(command, spec, reason))
      flow.forceEngine(std::move(spec));
    else
      engine::writeErrorLine("Korvo: --engine: " + reason);
  }
}

const char* gameFileArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--engine") {
      // When `--engine` comes last this steps past argc, the loop ends and the result is null.
      ++i;  // its command
    } else if (arg.rfind("--", 0) != 0) {
      return argv[i];
    }
  }
  return nullptr;
}

}  // namespace korvo::app
