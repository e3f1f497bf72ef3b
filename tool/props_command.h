// quorvanel props [options]: the property sheet as the host's editor shows it after the options.
#pragma once

#include <CLI/CLI.hpp>

void addPropsCommand(CLI::App& tool);
