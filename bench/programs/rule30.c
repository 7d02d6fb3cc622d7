#include <inttypes.h>
#include <stdio.h>

#define WIDTH 2000

static int64_t cells[WIDTH], next[WIDTH], table[8];

/* Rule 30 on a ring of 2000 cells from one live cell, for n generations: prints how
   many times the middle cell was live and the live cells at the end. */
int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t w = WIDTH;
    int64_t rule = 30;
    for (int64_t i = 0; i < 8; i++) {
        table[i] = rule % 2;
        rule = rule / 2;
    }
    cells[1000] = 1;
    int64_t center = 0;
    for (int64_t g = 0; g < n; g++) {
        center = center + cells[1000];
        for (int64_t i = 0; i < w; i++) {
            int64_t l = cells[(i + w - 1) % w];
            int64_t m = cells[i];
            int64_t r = cells[(i + 1) % w];
            next[i] = table[l * 4 + m * 2 + r];
        }
        for (int64_t i = 0; i < w; i++) cells[i] = next[i];
    }
    int64_t live = 0;
    for (int64_t i = 0; i < w; i++) live = live + cells[i];
    printf("%" PRId64 "\n%" PRId64 "\n", center, live);
    return 0;
}
