func main
. count
. n
. r
. more
.< count
: next
> more, count, 0
?:= body, more
ret
: body
.< n
/ r, n, 2
.> r
% r, n, 2
.> r
/ r, n, 4
.> r
% r, n, 4
.> r
/ r, n, 8
.> r
% r, n, 8
.> r
/ r, n, 1024
.> r
% r, n, 1024
.> r
/ r, n, 4611686018427387904
.> r
% r, n, 4611686018427387904
.> r
- count, count, 1
:= next
endfunc
