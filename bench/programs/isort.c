#include <inttypes.h>
#include <stdio.h>

static int64_t v[100000];

/* Inserts n pseudo-random values below 1000 one by one into a sorted prefix, then
   prints a checksum of the result. */
int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1 || n > 100000) return 1;
    int64_t x = 12345;
    for (int64_t i = 0; i < n; i++) {
        x = x * 16807 % 2147483647;
        int64_t key = x % 1000;
        int64_t j = i;
        for (; j != 0 && v[j - 1] > key; j = j - 1) v[j] = v[j - 1];
        v[j] = key;
    }
    int64_t cs = 0;
    for (int64_t i = 0; i < n; i++) cs = (cs * 31 + v[i]) % 1000000007;
    printf("%" PRId64 "\n", cs);
    return 0;
}
