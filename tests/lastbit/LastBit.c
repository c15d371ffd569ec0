/* A stand-in for another vendor's x87 microcode, loaded with LD_PRELOAD:
   logl, log10l, expl, powl, atanl, atan2l and acosl give the C library's
   result with its last bit moved one step up or down for about half of
   their arguments, whenever that result is not a whole number. A hash of
   the argument bits picks the points and the direction, so every run moves
   the same bits. A test that recorded this machine's bits of these
   functions fails under it; one that compares with the same call made on
   the running machine passes. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fenv.h>
#include <math.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

static uint64_t Hash(uint64_t h, long double v) {
  unsigned char b[10];
  memcpy(b, &v, sizeof b); /* the 80 bits, not the padding */
  for (int i = 0; i < 10; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  return h;
}

static long double Moved(long double r, uint64_t h) {
  if (!isfinite(r) || truncl(r) == r || ((h >> 17) & 1) == 0) return r;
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
