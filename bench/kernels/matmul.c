/*
 * Fills two n by n matrices, stored row by row in flat arrays, multiplies them and prints the sum
 * of the product's elements.
 */
#include <inttypes.h>
#include <stdio.h>

/* Elements per matrix: 500 * 500, so 500 is the largest n accepted. */
#define LENGTH 250000

static int64_t a[LENGTH], b[LENGTH], p[LENGTH];

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1 || n * n > LENGTH) return 1;
    int64_t m = n * n;
    for (int64_t i = 0; i < m; i++) {
        a[i] = 0;
        b[i] = 0;
        p[i] = 0;
    }
    for (int64_t i = 0; i < n; i++) {
        for (int64_t j = 0; j < n; j++) {
            a[i * n + j] = (i + j) % 10;
            b[i * n + j] = (i * j + 1) % 10;
        }
    }
    for (int64_t i = 0; i < n; i++) {
        for (int64_t j = 0; j < n; j++) {
            int64_t s = 0;
            for (int64_t k = 0; k < n; k++) s = s + a[i * n + k] * b[k * n + j];
            p[i * n + j] = s;
        }
    }
    int64_t s = 0;
    for (int64_t i = 0; i < m; i++) s = s + p[i];
    printf("%" PRId64 "\n", s);
    return 0;
}
