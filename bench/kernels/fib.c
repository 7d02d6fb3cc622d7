/*
 * Computes a Fibonacci number by plain double recursion, so nearly all the work is calls.
 */
#include <inttypes.h>
#include <stdio.h>

static int64_t fib(int64_t n) {
    if (n < 2) return n;
    int64_t a = fib(n - 1);
    int64_t b = fib(n - 2);
    return a + b;
}

int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1) return 1;
    printf("%" PRId64 "\n", fib(n));
    return 0;
}
