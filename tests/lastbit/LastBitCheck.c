/* Run with the last-bit library preloaded, in the mode ORV_LASTBIT names:
   each wrapped function gives the C library's own result or its neighbour,
   the same on every call. Half mode moves between a third and two thirds of
   the points whose result is not whole, never a whole result; every mode
   moves each result that is not exact and keeps each exact one. Fails as
   well when the library is not loaded, so the tests run under it cannot
   pass without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef long double (*Fn2)(long double, long double);

static long double Log(long double y, long double x) { return logl(x); }
static long double Log10(long double y, long double x) { return log10l(x); }
static long double Exp(long double y, long double x) { return expl(x); }
static long double Atan(long double y, long double x) { return atanl(x); }
static long double Acos(long double y, long double x) { return acosl(x / 50); }
static long double Pow(long double y, long double x) { return powl(x, y); }
static long double Atan2(long double y, long double x) { return atan2l(y, x); }

static int Same(long double a, long double b) { return memcmp(&a, &b, 10) == 0; }

/* Exact on every CPU, as every mode counts it: a whole number below 2^63,
   or a value with at most 32 significant bits. */
static int Exact(long double v) {
  int e;
  const long double top32 = ldexpl(frexpl(v, &e), 32); /* whole when no bit lies beyond the 32nd */
  return (fabsl(v) < 0x1p63L && truncl(v) == v) || truncl(top32) == top32;
}

int main(void) {
  const char* mode = getenv("ORV_LASTBIT");
  const int every = mode != NULL && strcmp(mode, "every") == 0;
  void* libm = dlopen("libm.so.6", RTLD_NOW);
  if (libm == NULL) return 2;
  long double (*real1[5])(long double);
  const char* names[7] = {"logl", "log10l", "expl", "atanl", "acosl", "powl", "atan2l"};
  for (int i = 0; i < 5; ++i) *(void**)&real1[i] = dlsym(libm, names[i]);
  Fn2 real2[2];
  for (int i = 0; i < 2; ++i) *(void**)&real2[i] = dlsym(libm, names[5 + i]);
  const Fn2 wrapped[7] = {Log, Log10, Exp, Atan, Acos, Pow, Atan2};
  int bad = 0;
  for (int f = 0; f < 7; ++f) {
    int movable = 0, moved = 0, wrong = 0;
    for (int k = 1; k <= 2010; ++k) {
      /* x from 0.01 to 20, the whole numbers 1 to 20 and 41 to 50 (e^44 and
         beyond are whole numbers that are not exact); y = 2.5 or 3. */
      const long double x = k <= 20 ? k : k <= 2000 ? k / 100.0L : k - 1960, y = 2.5L + (k & 1) / 2.0L;
      long double want;
      if (f < 4)
        want = real1[f](x);
      else if (f == 4)
        want = real1[4](x / 50);
      else if (f == 5)
        want = real2[0](x, y);
      else
        want = real2[1](y, x);
      const long double got = wrapped[f](y, x);
      const int kept = every ? Exact(want) : truncl(want) == want;
      movable += !kept;
      if (!Same(got, wrapped[f](y, x)) ||
          !(Same(got, want) ||
            (!kept && (Same(got, nextafterl(want, INFINITY)) || Same(got, nextafterl(want, -INFINITY))))) ||
          (every && !kept && Same(got, want))) {
        if (++wrong <= 3)
          printf("%s at x = %Lg, y = %Lg: %La, the library's own %La\n", names[f], x, y, got, want);
      }
      moved += !Same(got, want);
    }
    printf("%s: %d of %d results that are not %s moved, %d points wrong\n", names[f], moved, movable,
           every ? "exact" : "whole", wrong);
    if (wrong || movable == 0 || (!every && (moved * 3 < movable || moved * 3 > movable * 2))) ++bad;
  }
  /* Exact results beyond the loop's: not whole, or beyond 2^63. */
  const struct {
    long double x, y, value;
  } exact[] = {
      {0.25L, 2.5L, 0x1p-5L}, {6.25L, 0.5L, 2.5L}, {2, -20, 0x1p-20L}, {4, 50, 0x1p100L}, {0.5L, 3, 0.125L}};
  for (size_t i = 0; every && i < sizeof exact / sizeof exact[0]; ++i) {
    const long double want = real2[0](exact[i].x, exact[i].y), got = powl(exact[i].x, exact[i].y);
    if (want != exact[i].value || !Same(got, want)) {
      printf("powl(%Lg, %Lg): %La, the library's own %La\n", exact[i].x, exact[i].y, got, want);
      ++bad;
    }
  }
  return bad ? 1 : 0;
}
