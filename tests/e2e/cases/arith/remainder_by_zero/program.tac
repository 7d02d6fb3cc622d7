func main
. r
. z
= r, 5
.> r
% r, r, z
endfunc
