#include <inttypes.h>
#include <stdio.h>

/* Flushed after each line, as tacit writes: the least a program can spend on this. */
int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    for (int64_t i = 0; i < n; i++) {
        printf("%" PRId64 "\n", i);
        fflush(stdout);
    }
    return 0;
}
