func main
. n
. r
= n, 3
param n
call pick, r
.> r
endfunc

func pick
.[] cells, 3
. x
=[] x, cells, $0
ret x
endfunc
