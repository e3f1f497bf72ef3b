// quorvanel render [options] OUT: the module's output written to an audio file, or as raw samples
// to standard output.
#pragma once

#include <CLI/CLI.hpp>

// Adds the command; it runs when the command line names it.
void addRenderCommand(CLI::App& tool);
