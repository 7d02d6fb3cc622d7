/*
 * Sums i * i modulo 7 over each i below n, with residues under 3 counted as 1.
 */
#include <inttypes.h>
#include <stdio.h>

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t s = 0;
    for (int64_t i = 0; i < n; i++) {
        int64_t t = i * i % 7;
        if (t < 3) {
            s = s + 1;
        } else {
            s = s + t;
        }
    }
    printf("%" PRId64 "\n", s);
    return 0;
}
