#include <inttypes.h>
#include <stdio.h>

/* Moves n discs from peg `from` to peg `to`, as hanoi.tac does, and sums 3 * from + to
   over the moves: a sum that the pegs enter, so that each call is its own work. */
static int64_t hanoi(int64_t n, int64_t from, int64_t to, int64_t via) {
    if (n == 0) return 0;
    int64_t m = hanoi(n - 1, from, via, to);
    int64_t s = hanoi(n - 1, via, to, from);
    return m + s + from * 3 + to;
}

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    printf("%" PRId64 "\n", hanoi(n, 1, 3, 2));
    return 0;
}
