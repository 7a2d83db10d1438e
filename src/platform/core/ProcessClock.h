#pragma once
// How long this process has run, from the moment the system started it (before the program's
// libraries were loaded), as the system counts it: in steps of its clock tick (10 ms on
// Linux). Start-up figures use it, so that a game and a bare program are timed alike.
namespace skid {

// Milliseconds since the process started; negative where the system does not tell.
double msSinceProcessStart();

}  // namespace skid
