func main
. a
= a, 2
>= a, a, 1
.> a
>= b, a, 1
endfunc
