// What the result tests of both formula engines share: a running FNV-1a sum
// of the bits of results, a formula with its recorded sum, the x values the
// formulas are taken at, the check of every formula's sum, and the check of
// a formula against a native version of it, point by point.
//
// glibc computes logl, log10l, expl, powl, atanl, atan2l and acosl with x87
// instructions whose last bit differs between CPU vendors: a formula that
// reaches one of them is compared with the same calls made by the test on
// the running machine, never with a recorded sum.
#pragma once

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

namespace orv_test {

struct Sum {
  std::uint64_t h = 1469598103934665603ULL;  // FNV-1a
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void Ext(long double v) { Bytes(&v, 10); }  // the 80 bits, not the padding
  void Int(std::int32_t v) { Bytes(&v, sizeof v); }
};

struct Expect {
  const char* text;
  std::uint64_t sum;
};

// Evenly spaced points over the plotting range, each of `edges` with its two
// neighbours, and random values of every size (a fixed seed: the recorded
// sums depend on every point and its place).
inline std::vector<long double> SumPoints(std::initializer_list<long double> edges) {
  std::vector<long double> v;
  for (int i = 0; i < 2000; ++i) v.push_back(-10.0L + 20.0L * i / 1999);
  const long double Inf = std::numeric_limits<long double>::infinity();
  for (long double s : edges) {
    v.push_back(s);
    v.push_back(std::nextafter(s, Inf));
    v.push_back(std::nextafter(s, -Inf));
  }
  std::mt19937_64 rng(14);
  for (int i = 0; i < 1500; ++i) {
    const auto m = static_cast<std::int64_t>(rng());
    const int shift = static_cast<int>(rng() % 160) - 100;
    v.push_back(std::ldexp(static_cast<long double>(m), shift - 63));
  }
  return v;
}

// Sums every case with `sum` and compares it with its recorded sum. A
// changed sum fails and is printed as a line of the table, ready to be
// recorded once the change is understood.
template <std::size_t N>
void CheckSums(const Expect (&cases)[N], std::uint64_t (*sum)(const char*)) {
  for (const Expect& c : cases) {
    const std::uint64_t got = sum(c.text);
    EXPECT_EQ(got, c.sum) << c.text;
    if (got != c.sum) std::printf("    {\"%s\", 0x%016" PRIx64 "ULL},\n", c.text, got);
  }
}

// v as the compiler cannot see it: a libm call on it runs on the machine that
// runs the test, as the engines' calls do, instead of being folded into the
// correctly rounded bits of the machine that compiled it.
inline long double Here(long double v) {
  __asm__ volatile("" : "+m"(v));
  return v;
}

inline bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// What a formula gives at one point: a code (the workbench's error code, or
// korvel's Draw flag), the value and the fault flags left to the caller.
struct Point {
  std::int32_t code;
  long double value;
  int flags = 0;
};

// A formula with its native version: the libm calls the language's rules
// make at x, made by the test.
struct Native {
  const char* text;
  Point (*at)(long double x);
};

// Every formula against its native version at every point, bit for bit;
// Formula(text).At(x) is the engine's outcome. At most three differing points
// of a formula are shown.
template <class Formula, std::size_t N>
void CheckNative(const Native (&cases)[N], const std::vector<long double>& xs) {
  for (const Native& c : cases) {
    Formula f(c.text);
    int bad = 0;
    for (long double x : xs) {
      const Point got = f.At(x), want = c.at(x);
      if (got.code == want.code && got.flags == want.flags && SameBits(got.value, want.value)) continue;
      char line[200];
      std::snprintf(line, sizeof line, "at x = %La: code %d, %La, flags %d; natively code %d, %La, flags %d",
                    x, got.code, got.value, got.flags, want.code, want.value, want.flags);
      ADD_FAILURE() << c.text << " " << line;
      if (++bad == 3) break;
    }
  }
}

}  // namespace orv_test
