#include <inttypes.h>
#include <stdio.h>

/* The primes below n, each candidate tried by every divisor up to its square root. */
int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t count = 0;
    for (int64_t m = 2; m < n; m++) {
        int64_t d = 2;
        while (d * d <= m && m % d != 0) d = d + 1;
        if (d * d > m) count = count + 1;
    }
    printf("%" PRId64 "\n", count);
    return 0;
}
