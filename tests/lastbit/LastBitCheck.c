/* Run with the last-bit library preloaded: each wrapped function gives the C
   library's own result or its neighbour, moved for between a third and two
   thirds of the points whose result is not whole, never for a whole result,
   and the same on every call. Fails as well when the library is not loaded,
   so the tests run under it cannot pass without it. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

typedef long double (*Fn2)(long double, long double);

static long double Log(long double y, long double x) { return logl(x); }
static long double Log10(long double y, long double x) { return log10l(x); }
static long double Exp(long double y, long double x) { return expl(x); }
static long double Atan(long double y, long double x) { return atanl(x); }
static long double Acos(long double y, long double x) { return acosl(x / 20); }
static long double Pow(long double y, long double x) { return powl(x, y); }
static long double Atan2(long double y, long double x) { return atan2l(y, x); }

static int Same(long double a, long double b) { return memcmp(&a, &b, 10) == 0; }

int main(void) {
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
    int fractional = 0, moved = 0;
    for (int k = 1; k <= 2000; ++k) {
      /* x from 0.01 to 20 and the whole numbers 1 to 20; y = 2.5 or 3. */
      const long double x = k <= 20 ? k : k / 100.0L, y = 2.5L + (k & 1) / 2.0L;
      long double want;
      if (f < 4)
        want = real1[f](x);
      else if (f == 4)
        want = real1[4](x / 20);
      else if (f == 5)
        want = real2[0](x, y);
      else
        want = real2[1](y, x);
      const long double got = wrapped[f](y, x);
      const int whole = truncl(want) == want;
      fractional += !whole;
      if (!Same(got, wrapped[f](y, x)) ||
          !(Same(got, want) ||
            (!whole && (Same(got, nextafterl(want, INFINITY)) || Same(got, nextafterl(want, -INFINITY)))))) {
        printf("%s at x = %Lg, y = %Lg: %La, the library's own %La\n", names[f], x, y, got, want);
        ++bad;
      }
      moved += !Same(got, want);
    }
    printf("%s: %d of %d results that are not whole moved\n", names[f], moved, fractional);
    if (moved * 3 < fractional || moved * 3 > fractional * 2) ++bad;
  }
  return bad ? 1 : 0;
}
