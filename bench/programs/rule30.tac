func main
. n
. w
. g
. i
. c
. t
. l
. m
. r
. rule
. center
. live
.[] cells, 2000
.[] next, 2000
.[] table, 8
.< n
= w, 2000
= rule, 30
= i, 0
: bits
>= c, i, 8
?:= seeded, c
% t, rule, 2
[]= table, i, t
/ rule, rule, 2
+ i, i, 1
:= bits
: seeded
[]= cells, 1000, 1
= center, 0
= g, 0
: generation
>= c, g, n
?:= done, c
=[] t, cells, 1000
+ center, center, t
= i, 0
: step
>= c, i, w
?:= stepped, c
+ t, i, w
- t, t, 1
% t, t, w
=[] l, cells, t
=[] m, cells, i
+ t, i, 1
% t, t, w
=[] r, cells, t
* t, l, 4
* m, m, 2
+ t, t, m
+ t, t, r
=[] t, table, t
[]= next, i, t
+ i, i, 1
:= step
: stepped
= i, 0
: copy
>= c, i, w
?:= copied, c
=[] t, next, i
[]= cells, i, t
+ i, i, 1
:= copy
: copied
+ g, g, 1
:= generation
: done
= live, 0
= i, 0
: count
>= c, i, w
?:= counted, c
=[] t, cells, i
+ live, live, t
+ i, i, 1
:= count
: counted
.> center
.> live
endfunc
