// The Korvo client program; its command line is ignored.
#include "client/app/startup.h"

int main() { return korvo::app::runClient(); }
