#pragma once
// The processor time the process has used.

namespace korvo::app {

// Seconds of processor time of every thread of the process, user and
// system alike (a software renderer's own threads included).
double processCpuSeconds();

}  // namespace korvo::app
