// Leads into the loop without being part of it.
#include "loop/window.h"
