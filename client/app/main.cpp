// The Korvo client program. --engine "COMMAND" makes a GTP engine the
// computer player for the run; other arguments are ignored.
#include "client/app/startup.h"

int main(int argc, char** argv) { return korvo::app::runClient(argc, argv); }
