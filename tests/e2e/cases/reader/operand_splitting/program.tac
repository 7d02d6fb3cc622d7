func main
. x
. a
. d
. a,b
. b,c
= a, 100
.< a,b
.< b,c
= x, a, b
.> x
+ d, a, b, c
.> d
= x, 1 2
.> x junk words
. p q
.> p
. y, z
.> y,
+ d ,x,1
.> d
   	  - d,d,    2    
.> d
.>	x
.>x
endfunc
