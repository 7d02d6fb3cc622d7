def main():
    n = int(input())
    i = 0
    s = 0
    while i < n:
        t = i * i
        t = t % 7
        if t < 3:
            s = s + 1
        else:
            s = s + t
        i = i + 1
    print(s)


main()
