def main():
    n = int(input())
    v = []
    i = 0
    while i < n:
        v.append(0)
        i = i + 1
    count = 0
    i = 2
    while i < n:
        if v[i] == 0:
            count = count + 1
            j = i * i
            while j < n:
                v[j] = 1
                j = j + i
        i = i + 1
    print(count)


main()
