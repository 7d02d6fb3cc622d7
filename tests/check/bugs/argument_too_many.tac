func main
. n
. r
.< n
param n
param n
param n
call pair, r
.> r
endfunc

func pair
. t
+ t, $0, $1
ret t
endfunc
