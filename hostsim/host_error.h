// Errors of the host side, with a message a person can act on.
#pragma once

#include <stdexcept>

class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
