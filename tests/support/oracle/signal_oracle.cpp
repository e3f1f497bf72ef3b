#include "tests/support/oracle/signal_oracle.h"

#include "tests/support/sine/reference_sine.h"

namespace oracle {

using exact::difference;
using exact::product;
using exact::quotient;
using exact::sum;

double plainSineArgument(double f, double fs, double n) {
  return quotient(product(product(f, TWO_PI), n), fs);
}

double valuePinSineArgument(double f, double fs, double n) {
  return product(quotient(n, fs), product(f, TWO_PI));
}

double modulatorArgument(double fm, double fs, double n) {
  return product(quotient(n, fs), product(fm, TWO_PI));
}

double carrierArgument(double f, double modulation, double fs, double n) {
  return sum(modulation, product(product(f, TWO_PI), quotient(n, fs)));
}

double sineOf(double x) {
  return referenceSine(x);
}

double plainSine(double f, double a, double fs, double n) {
  return product(sineOf(plainSineArgument(f, fs, n)), a);
}

double plainSineValuePin(double f, double a, double fs, double n) {
  return product(sineOf(valuePinSineArgument(f, fs, n)), a);
}

double fmSine(double f, double a, double fm, double index, double fs, double n) {
  const double modulation = product(sineOf(modulatorArgument(fm, fs, n)), index);
  return product(sineOf(carrierArgument(f, modulation, fs, n)), a);
}

double periodPosition(double f, double fs, double n) {
  const double x = quotient(product(n, f), fs);
  return difference(x, exact::floorOf(sum(x, 0.5)));
}

double sawtooth(double f, double a, double fs, double n) {
  return product(periodPosition(f, fs, n), sum(a, a));
}

double triangle(double f, double a, double fs, double n) {
  return exact::magnitude(product(periodPosition(f, fs, n), sum(a, a)));
}

double square(double f, double a, double fs, double n) {
  const double p = periodPosition(f, fs, n);
  return product(exact::atLeast(sum(p, p), 0.0) ? 1.0 : -1.0, a);
}

}  // namespace oracle
