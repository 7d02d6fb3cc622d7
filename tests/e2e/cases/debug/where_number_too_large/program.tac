func main
. x
= x, 9223372036854775808
endfunc
