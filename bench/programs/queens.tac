func main
. n
. all
. i
. c
. count
.< n
= all, 1
= i, 0
: power
>= c, i, n
?:= ready, c
* all, all, 2
+ i, i, 1
:= power
: ready
- all, all, 1
param 0
param 0
param 0
param all
call place, count
.> count
endfunc
func place
. cols
. left
. right
. all
. bit
. count
. c
. t
. l
. r
. found
= cols, $0
= left, $1
= right, $2
= all, $3
== c, cols, all
?:= full, c
= count, 0
= bit, 1
: next
> c, bit, all
?:= done, c
/ t, cols, bit
% t, t, 2
?:= taken, t
/ t, left, bit
% t, t, 2
?:= taken, t
/ t, right, bit
% t, t, 2
?:= taken, t
+ t, cols, bit
+ l, left, bit
* l, l, 2
+ c, all, 1
% l, l, c
+ r, right, bit
/ r, r, 2
param t
param l
param r
param all
call place, found
+ count, count, found
: taken
* bit, bit, 2
:= next
: done
ret count
: full
ret 1
endfunc
