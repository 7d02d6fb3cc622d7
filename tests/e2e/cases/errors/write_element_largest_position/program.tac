func main
.[] v, 1
.[]> v, 0
.[]> v, 9223372036854775807
endfunc
