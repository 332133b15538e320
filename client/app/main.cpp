// The Korvo client program: `Korvo [FILE.sgf]` shows the game of that file;
// --engine "COMMAND" makes a GTP engine the computer player for the run;
// --help lists the options; other arguments are ignored.
#include <cstdio>

#include "client/app/usage.h"
#include "client/app/view/startup.h"

int main(int argc, char** argv) {
  using namespace korvo::app;
  if (asksForHelp(argc, argv)) {
    const std::string_view usage = clientUsage(localeLanguage());
    std::fwrite(usage.data(), 1, usage.size(), stdout);
    return 0;
  }
  return runClient(argc, argv);
}
