func main
.[] v, 2
. i
. m
- m, 0, 1
- i, m, 9223372036854775807
.[]< v, 1
.[]> v, 1
.[]< v, i
endfunc
