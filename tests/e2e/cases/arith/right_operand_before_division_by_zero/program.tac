func main
. r
.> r
% r, 0, bad
endfunc
