import sys


def depth(n):
    if n == 0:
        return 0
    r = depth(n - 1)
    return r + 1


def main():
    n = int(input())
    sys.setrecursionlimit(n + 100)
    print(depth(n))


main()
