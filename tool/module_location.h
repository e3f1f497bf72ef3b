// Where the tool finds the module when --module is not given: the library built beside it.
#pragma once

#include <string>

std::string defaultModulePath();
