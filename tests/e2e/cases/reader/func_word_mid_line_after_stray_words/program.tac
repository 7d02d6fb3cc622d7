func f
ret

junk words func main extra
. x
= x, 8
.> x
endfunc
