func main
. n
. x
. y
. z
. r
.< n
= x, n
* y, n, 2
/ y, y, 3
/ z, n, 3
param x
param y
param z
call tak, r
.> r
endfunc
func tak
. x
. y
. z
. a
. b
. c
. t
= x, $0
= y, $1
= z, $2
< t, y, x
?:= deeper, t
ret z
: deeper
- t, x, 1
param t
param y
param z
call tak, a
- t, y, 1
param t
param z
param x
call tak, b
- t, z, 1
param t
param x
param y
call tak, c
param a
param b
param c
call tak, t
ret t
endfunc
