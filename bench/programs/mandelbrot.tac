func main
. n
. px
. py
. inside
. c
.< n
= inside, 0
= py, 0
: rows
>= c, py, n
?:= done, c
= px, 0
: columns
>= c, px, n
?:= nextrow, c
param px
param py
param n
call escapes, c
+ inside, inside, c
+ px, px, 1
:= columns
: nextrow
+ py, py, 1
:= rows
: done
.> inside
endfunc
func escapes
. cr
. ci
. zr
. zi
. rr
. ii
. t
. k
. c
* cr, $0, 3000
/ cr, cr, $2
- cr, cr, 2000
* ci, $1, 2000
/ ci, ci, $2
- ci, ci, 1000
= zr, 0
= zi, 0
= k, 0
: step
>= c, k, 60
?:= stays, c
* rr, zr, zr
/ rr, rr, 1000
* ii, zi, zi
/ ii, ii, 1000
+ t, rr, ii
> c, t, 4000
?:= leaves, c
* t, zr, zi
/ t, t, 500
+ zi, t, ci
- zr, rr, ii
+ zr, zr, cr
+ k, k, 1
:= step
: stays
ret 1
: leaves
ret 0
endfunc
