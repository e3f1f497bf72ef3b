// quorvanel plot [options] OUT.png|OUT.svg: the first periods of the waveform above its magnitude
// spectrum.
#pragma once

#include <CLI/CLI.hpp>

void addPlotCommand(CLI::App& tool);
