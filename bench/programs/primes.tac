func main
. n
. m
. d
. c
. t
. count
.< n
= count, 0
= m, 2
: candidate
>= c, m, n
?:= done, c
= d, 2
: divisor
* t, d, d
> c, t, m
?:= prime, c
% t, m, d
== c, t, 0
?:= composite, c
+ d, d, 1
:= divisor
: prime
+ count, count, 1
: composite
+ m, m, 1
:= candidate
: done
.> count
endfunc
