def main():
    n = int(input())
    a = []
    b = []
    c = []
    m = n * n
    i = 0
    while i < m:
        a.append(0)
        b.append(0)
        c.append(0)
        i = i + 1
    i = 0
    while i < n:
        j = 0
        while j < n:
            a[i * n + j] = (i + j) % 10
            b[i * n + j] = (i * j + 1) % 10
            j = j + 1
        i = i + 1
    i = 0
    while i < n:
        j = 0
        while j < n:
            s = 0
            k = 0
            while k < n:
                s = s + a[i * n + k] * b[k * n + j]
                k = k + 1
            c[i * n + j] = s
            j = j + 1
        i = i + 1
    s = 0
    i = 0
    while i < m:
        s = s + c[i]
        i = i + 1
    print(s)


main()
