func main
.[] v, 2305843009213693952
endfunc
