// Octave, semitone and cents, as the pitch property carries them.
#pragma once

struct PitchTriple {
  double octave;
  double semitone;
  double cents;
};
