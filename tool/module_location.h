// Where the tool finds the module, and whether a file can be loaded as one without harm.
#pragma once

#include <string>

// The module when --module is not given: libquorvanel.so beside the tool, as built, or in the
// lib folder beside its bin folder, as installed. Throws ToolError when it is in neither.
std::string defaultModulePath();

// Throws ToolError, naming the file and what is wrong, unless `path` is a regular, readable ELF
// shared object of this machine's class whose loadable segments lie within the file: loading a
// truncated library faults inside the loader, and opening a FIFO waits for ever.
void checkModuleFile(const std::string& path);

// Throws ToolError when `output` names the module file loaded from `modulePath` (the same file,
// through a symlink or another hard link included): writing into a loaded library crashes the
// process that runs it.
void checkNotModule(const std::string& output, const std::string& modulePath);
