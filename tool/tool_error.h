// The two kinds of failure the tool reports: a request it cannot carry out (exit status 1) and a
// command line it cannot take (exit status 2). The message is the part after "quorvanel: ".
#pragma once

#include <stdexcept>

class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
