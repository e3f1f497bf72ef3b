// Wall-clock seconds from Windows' performance counter, for the benchmarks of the DLL.
#pragma once

#include <windows.h>

inline double performanceCounterSeconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}
