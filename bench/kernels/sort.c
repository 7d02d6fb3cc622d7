/*
 * Bubble-sorts n generated values and prints a checksum that depends on their order.
 */
#include <inttypes.h>
#include <stdio.h>

#define LENGTH 100000

static int64_t v[LENGTH];

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1 || n > LENGTH) return 1;
    int64_t x = 12345;
    for (int64_t i = 0; i < n; i++) {
        /* x stays below 2^31, so the product fits in 64 bits. */
        x = x * 16807 % 2147483647;
        v[i] = x % 100000;
    }
    for (int64_t i = 0; i < n; i++) {
        /* The i largest values are already in place at the end. */
        int64_t m = n - 1 - i;
        for (int64_t j = 0; j < m; j++) {
            int64_t a = v[j];
            int64_t b = v[j + 1];
            if (a > b) {
                v[j] = b;
                v[j + 1] = a;
            }
        }
    }
    int64_t cs = 0;
    for (int64_t i = 0; i < n; i++) cs = (cs * 31 + v[i]) % 1000000007;
    printf("%" PRId64 "\n", cs);
    return 0;
}
