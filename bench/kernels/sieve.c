/*
 * Counts the primes below n with a sieve.
 */
#include <inttypes.h>
#include <stdio.h>

#define LENGTH 20000000

static int64_t v[LENGTH];

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1 || n > LENGTH) return 1;
    for (int64_t i = 0; i < n; i++) v[i] = 0;
    int64_t count = 0;
    for (int64_t i = 2; i < n; i++) {
        if (v[i] != 0) continue;
        count = count + 1;
        /* Starts at the square: smaller multiples of i have a smaller prime factor and are marked
           already. */
        for (int64_t j = i * i; j < n; j = j + i) v[j] = 1;
    }
    printf("%" PRId64 "\n", count);
    return 0;
}
