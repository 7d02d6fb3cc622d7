func main
. r
. m
. min
- m, 0, 1
- min, m, 9223372036854775807
.> min
% r, min, m
endfunc
