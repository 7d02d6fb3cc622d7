func main
. n
= n, 7
. a-b
= a-b, 5
. big
= big, 9223372036854775807
.[] v, 3
. r
[]= v, 1, 40
param n
call twice, r
.> n
.> r
endfunc

func twice
. t
+ t, $0, $0
ret t
endfunc
