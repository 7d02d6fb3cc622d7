func main
. z
.> z
/ nope, 1, z
endfunc
