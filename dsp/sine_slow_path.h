// The arguments that the block functions' fast path leaves to the scalar code: infinities, NaN,
// arguments beyond its reduction, and the rare ones whose fast result it cannot round with
// certainty.
#pragma once

// Any thread: no allocation, no lock, no system call. sin(x) correctly rounded; a quiet NaN for an
// infinite or NaN x, raising nothing.
double sineSlowPath(double x);
