func main
. x
.> x
.[] v, 9223372036854775807
endfunc
