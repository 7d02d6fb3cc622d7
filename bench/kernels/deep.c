#include <inttypes.h>
#include <pthread.h>
#include <stdio.h>

/* gcc -O2 would fold the whole recursion into its result and leave no call to time. */
__attribute__((noinline, optimize("no-optimize-sibling-calls")))
static int64_t depth(int64_t n) {
    if (n == 0) return 0;
    int64_t r = depth(n - 1);
    return r + 1;
}

static void* run(void* n) {
    *(int64_t*)n = depth(*(int64_t*)n);
    return NULL;
}

/* On a thread whose stack holds the whole recursion, as tacit's call stack does. */
int main(void) {
    int64_t n = 0;
    if (scanf("%" SCNd64, &n) != 1 || n < 0) return 1;
    pthread_attr_t attr;
    pthread_t thread;
    pthread_attr_init(&attr);
    if (pthread_attr_setstacksize(&attr, (size_t)n * 64 + (1 << 20)) != 0 ||
        pthread_create(&thread, &attr, run, &n) != 0) {
        return 1;
    }
    pthread_join(thread, NULL);
    printf("%" PRId64 "\n", n);
    return 0;
}
