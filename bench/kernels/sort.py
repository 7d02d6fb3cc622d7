def main():
    n = int(input())
    v = []
    x = 12345
    i = 0
    while i < n:
        x = x * 16807 % 2147483647
        v.append(x % 100000)
        i = i + 1
    i = 0
    while i < n:
        m = n - 1 - i
        j = 0
        while j < m:
            a = v[j]
            b = v[j + 1]
            if a > b:
                v[j] = b
                v[j + 1] = a
            j = j + 1
        i = i + 1
    cs = 0
    i = 0
    while i < n:
        cs = (cs * 31 + v[i]) % 1000000007
        i = i + 1
    print(cs)


main()
