// The Korvo client program: `Korvo [FILE.sgf]` shows the game of that file;
// --engine "COMMAND" makes a GTP engine the computer player for the run;
// other arguments are ignored.
#include "client/app/startup.h"

int main(int argc, char** argv) { return korvo::app::runClient(argc, argv); }
