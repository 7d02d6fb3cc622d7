#include <inttypes.h>
#include <stdio.h>

/* Takeuchi's function, as tak.tac computes it from n, 2n/3 and n/3. */
static int64_t tak(int64_t x, int64_t y, int64_t z) {
    if (!(y < x)) return z;
    int64_t a = tak(x - 1, y, z);
    int64_t b = tak(y - 1, z, x);
    int64_t c = tak(z - 1, x, y);
    return tak(a, b, c);
}

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    printf("%" PRId64 "\n", tak(n, n * 2 / 3, n / 3));
    return 0;
}
