func main
. n
. big
.< n
> big, n, 0
?:= large, big
.[] v, 10
.[]> v, 9
ret
: large
.[] w, 1000000
[]= w, 999999, n
.[]> w, 999999
endfunc
