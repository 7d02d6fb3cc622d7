/*
 * Fixes glibc's malloc thresholds, which also turns off their dynamic adjustment.
 */
#include "interpreter/allocator_tuning.hpp"

#include <malloc.h>

void tune_allocator() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
}
