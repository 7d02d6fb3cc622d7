func main
. r
. a
. b
. n
. m2
. m7
. m1
. max
. min
= a, 10
= b, 3
- n, 0, 7
- m2, 0, 2
- m7, 0, 7
- m1, 0, 1
= max, 9223372036854775807
- min, m1, max
+ r, a, b
.> r
- r, a, b
.> r
- r, b, a
.> r
* r, a, b
.> r
* r, n, b
.> r
/ r, a, b
.> r
% r, a, b
.> r
< r, 2, 5
.> r
< r, 5, 2
.> r
< r, 5, 5
.> r
<= r, 5, 5
.> r
<= r, 6, 5
.> r
<= r, 4, 5
.> r
> r, 2, 5
.> r
> r, 5, 2
.> r
> r, 5, 5
.> r
>= r, 5, 5
.> r
>= r, 4, 5
.> r
>= r, 6, 5
.> r
== r, a, 10
.> r
== r, a, b
.> r
!= r, a, b
.> r
!= r, b, 3
.> r
< r, n, 1
.> r
> r, n, 0
.> r
< r, min, max
.> r
> r, min, max
.> r
<= r, m1, 0
.> r
>= r, m1, 0
.> r
|| r, 5, 0
.> r
|| r, 0, 0
.> r
|| r, 0, n
.> r
|| r, a, b
.> r
&& r, 2, 3
.> r
&& r, 2, 0
.> r
&& r, 0, 2
.> r
&& r, n, m1
.> r
! r, 0
.> r
! r, 5
.> r
! r, n
.> r
! r, min
.> r
endfunc
