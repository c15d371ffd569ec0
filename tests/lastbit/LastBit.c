/* A stand-in for another vendor's x87 microcode, loaded with LD_PRELOAD:
   logl, log10l, expl, powl, atanl, atan2l and acosl give the C library's
   result with its last bit moved one step up or down. ORV_LASTBIT chooses
   which results move:
   - unset or "half": about half of them, whenever the result is not a
     whole number;
   - "every": every result that is not exact (see Exact below).
   A hash of the argument bits picks the points and the direction, so every
   run moves the same bits. A test that recorded this machine's bits of these
   functions fails under it; one that compares with the same call made on
   the running machine passes. Any other value of ORV_LASTBIT stops the
   program at once, so that a misspelt mode never runs as the other one. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fenv.h>
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int every; /* set before main, read only afterwards */

__attribute__((constructor)) static void ReadMode(void) {
  const char* mode = getenv("ORV_LASTBIT");
  if (mode == NULL || strcmp(mode, "half") == 0) return;
  if (strcmp(mode, "every") == 0) {
    every = 1;
    return;
  }
  fprintf(stderr, "liborv_lastbit: ORV_LASTBIT is \"%s\", not \"half\" or \"every\"\n", mode);
  abort();
}

/* A result these functions give exactly, the same on every CPU: a whole
   number below 2^63 (from there on every value is whole, exact or not), or
   one whose significand has at most 32 significant bits, such as 0.5, 6.25
   or 2^100 (exact powers and roots). The 64-bit significand of a result
   that is not exact has random low bits: they are all zero once in 2^32. */
static int Exact(long double r) {
  if (fabsl(r) < 0x1p63L && truncl(r) == r) return 1;
  uint64_t m;
  memcpy(&m, &r, sizeof m); /* the significand, its integer bit included */
  return (m & 0xFFFFFFFFu) == 0;
}

static uint64_t Hash(uint64_t h, long double v) {
  unsigned char b[10];
  memcpy(b, &v, sizeof b); /* the 80 bits, not the padding */
  for (int i = 0; i < 10; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  return h;
}

static long double Moved(long double r, uint64_t h) {
  if (!isfinite(r)) return r;
  if (every ? Exact(r) : (truncl(r) == r || ((h >> 17) & 1) == 0)) return r;
  /* A moved bit raises no flag the real result would not raise. */
  fexcept_t flags;
  fegetexceptflag(&flags, FE_ALL_EXCEPT);
  r = nextafterl(r, ((h >> 23) & 1) ? INFINITY : -INFINITY);
  fesetexceptflag(&flags, FE_ALL_EXCEPT);
  return r;
}

/* The C library's own function, looked up once; the tests may call from
   several threads. */
static void* Real(void** slot, const char* name) {
  void* f = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
  if (f == NULL) {
    f = dlsym(RTLD_NEXT, name);
    if (f == NULL) abort();
    __atomic_store_n(slot, f, __ATOMIC_RELEASE);
  }
  return f;
}

#define ORV_WRAP1(name)                                                                  \
  long double name(long double x) {                                                      \
    static void* slot;                                                                   \
    long double (*real)(long double) = (long double (*)(long double))Real(&slot, #name); \
    return Moved(real(x), Hash(1469598103934665603ULL, x));                              \
  }
#define ORV_WRAP2(name)                                                 \
  long double name(long double y, long double x) {                      \
    static void* slot;                                                  \
    long double (*real)(long double, long double) =                     \
        (long double (*)(long double, long double))Real(&slot, #name);  \
    return Moved(real(y, x), Hash(Hash(1469598103934665603ULL, y), x)); \
  }

ORV_WRAP1(logl)
ORV_WRAP1(log10l)
ORV_WRAP1(expl)
ORV_WRAP1(atanl)
ORV_WRAP1(acosl)
ORV_WRAP2(powl)
ORV_WRAP2(atan2l)
