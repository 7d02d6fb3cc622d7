/*
 * Adds up the Collatz steps that the starts from 1 to n - 1 take to reach 1, and prints the sum.
 */
#include <inttypes.h>
#include <stdio.h>

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t total = 0;
    for (int64_t s = 1; s < n; s++) {
        int64_t x = s;
        while (x != 1) {
            if (x % 2 != 0) {
                x = x * 3 + 1;
            } else {
                x = x / 2;
            }
            total = total + 1;
        }
    }
    printf("%" PRId64 "\n", total);
    return 0;
}
