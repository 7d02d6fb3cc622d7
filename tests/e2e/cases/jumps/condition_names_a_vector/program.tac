func main
.[] c, 1
: here
?:= here, c
endfunc
