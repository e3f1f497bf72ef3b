// Conversion of a pitch triple to a frequency; the instance's pitch setters are in PlugIn.
#pragma once

// The frequency in Hz of octave, semitone and cents, in equal temperament around 440 Hz.
double pitchToFrequency(double octave, double semitone, double cents);
