#include <inttypes.h>
#include <stdio.h>

/* The ways to place queens on the rows left, given the columns and the two diagonals
   already attacked as sets of bits, as queens.tac does: with division and remainder,
   since tacit has no bitwise operations. */
static int64_t place(int64_t cols, int64_t left, int64_t right, int64_t all) {
    if (cols == all) return 1;
    int64_t count = 0;
    for (int64_t bit = 1; bit <= all; bit = bit * 2) {
        if (cols / bit % 2 != 0 || left / bit % 2 != 0 || right / bit % 2 != 0) continue;
        count = count + place(cols + bit, (left + bit) * 2 % (all + 1), (right + bit) / 2, all);
    }
    return count;
}

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t all = 1;
    for (int64_t i = 0; i < n; i++) all = all * 2;
    printf("%" PRId64 "\n", place(0, 0, 0, all - 1));
    return 0;
}
