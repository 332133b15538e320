#pragma once
#include <vector>

#include "elsewhere/library.h"
#include "loop/frame.h"
