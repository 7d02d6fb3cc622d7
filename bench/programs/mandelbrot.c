#include <inttypes.h>
#include <stdio.h>

/* 1 when the point (px, py) of an n by n grid stays within the set for 60 steps, in
   fixed point with three decimals, as mandelbrot.tac does. */
static int64_t escapes(int64_t px, int64_t py, int64_t n) {
    int64_t cr = px * 3000 / n - 2000;
    int64_t ci = py * 2000 / n - 1000;
    int64_t zr = 0, zi = 0;
    for (int64_t k = 0; k < 60; k++) {
        int64_t rr = zr * zr / 1000;
        int64_t ii = zi * zi / 1000;
        if (rr + ii > 4000) return 0;
        zi = zr * zi / 500 + ci;
        zr = rr - ii + cr;
    }
    return 1;
}

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t inside = 0;
    for (int64_t py = 0; py < n; py++) {
        for (int64_t px = 0; px < n; px++) inside = inside + escapes(px, py, n);
    }
    printf("%" PRId64 "\n", inside);
    return 0;
}
