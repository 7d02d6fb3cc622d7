#include <inttypes.h>
#include <stdio.h>

/* Hashes the bytes of 0, 1, ..., n-1 (low byte first), as fnv1a.tac does: with an add
   where the hash has an xor, since tacit has no bitwise operations. */
int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    int64_t h = 2166136261;
    for (int64_t i = 0; i < n; i++) {
        for (int64_t j = i; j != 0; j = j / 256) {
            h = (h + j % 256) * 16777619 % 4294967296;
        }
    }
    printf("%" PRId64 "\n", h);
    return 0;
}
