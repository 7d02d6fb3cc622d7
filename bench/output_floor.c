/* The least a program can spend writing N lines when it flushes after each. */
#include <stdio.h>

int main(void) {
    long long n = 0;
    if (scanf("%lld", &n) != 1) {
        return 1;
    }
    for (long long i = 0; i < n; i++) {
        printf("%lld\n", i);
        fflush(stdout);
    }
    return 0;
}
