#include <inttypes.h>
#include <stdio.h>

/* The moves that take n discs from peg a to peg c over peg b, counted as hanoi.tac
   counts them: one call a disc moved. */
static int64_t hanoi(int64_t n, int64_t a, int64_t b, int64_t c) {
    if (n == 0) return 0;
    int64_t m = hanoi(n - 1, a, c, b);
    int64_t s = hanoi(n - 1, c, b, a);
    return m + s + 1;
}

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    printf("%" PRId64 "\n", hanoi(n, 1, 3, 2));
    return 0;
}
