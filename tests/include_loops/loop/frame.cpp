#include "loop/frame.h"

// The source closes the loop its header does not.
#include "loop/window.h"
