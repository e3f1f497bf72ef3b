// IEEE 754 arithmetic on doubles computed with integers only: each operation takes the exact
// result of its operands and rounds it once, to nearest with ties to even, subnormal results and
// overflow to infinity included.
//
// The oracle evaluates the module's formulas with these, so that its values depend neither on how
// a compiler evaluates double expressions (contraction into fused multiply-adds, x87 extended
// precision, reordering, vectorizing) nor on the floating-point unit at all. The same code runs in
// every build; the native build shows it equal, operation by operation, to GMP's exact rationals
// rounded by MPFR (tests/oracle/exact_arithmetic_test.cpp).
//
// A NaN result is the default quiet NaN; which NaN comes out is not part of what is checked.
#pragma once

#include <cstdint>

namespace exact {

double sum(double a, double b);         // a + b
double difference(double a, double b);  // a - b
double product(double a, double b);     // a x b
double quotient(double a, double b);    // a / b

// The largest integer not above x, exact; NaN, infinities and zeros come back as they are.
double floorOf(double x);

// x with its sign bit cleared.
double magnitude(double x);

// a >= b as IEEE compares: false when either is NaN, and -0 equals +0.
bool atLeast(double a, double b);

// x rounded once to the nearest float, ties to even, with float subnormals and overflow.
float nearestFloat(double x);

// x truncated toward zero and held at the type's limits; 0 for NaN.
std::int32_t saturatedInt32(double x);
std::int16_t saturatedInt16(double x);

}  // namespace exact
