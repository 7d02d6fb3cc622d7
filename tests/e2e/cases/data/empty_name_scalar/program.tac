func main
.
= , 5
.>
. x
= x, 3
+ , , x
endfunc
