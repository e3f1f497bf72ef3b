// What the generators of the module's tables share: a number of MPFR's at the precision every entry
// is rounded from, a double written as the hexadecimal literal that holds it exactly, and writing
// the generated files into place. Native builds only.
#pragma once

#include <mpfr.h>

#include <functional>
#include <string>
#include <vector>

// Far beyond the accuracy any table entry or constant needs: each is rounded once from this.
inline constexpr mpfr_prec_t TABLE_PRECISION = 400;

class WideNumber {
 public:
  WideNumber() { mpfr_init2(v, TABLE_PRECISION); }
  ~WideNumber() { mpfr_clear(v); }
  WideNumber(const WideNumber&) = delete;
  WideNumber& operator=(const WideNumber&) = delete;
  mpfr_t v;
};

// The C++ literal of x, exact: "%a".
std::string hexDouble(double x);

struct GeneratedFile {
  std::string path;
  std::function<std::string()> text;
};

// Writes each file beside its path and renames it into place, so that a failed run leaves the
// committed file whole. A failure is one line on standard error, "PROGRAM: what", and 1; else 0.
int writeGeneratedFiles(const std::string& program, const std::vector<GeneratedFile>& files);
