func main
. q
. n
.< n
/ q, n, 0
% q, n, 00
/ q, 0, n
endfunc
