def main():
    n = int(input())
    total = 0
    s = 1
    while s < n:
        x = s
        while x != 1:
            if x % 2 == 0:
                x = x // 2
            else:
                x = x * 3 + 1
            total = total + 1
        s = s + 1
    print(total)


main()
