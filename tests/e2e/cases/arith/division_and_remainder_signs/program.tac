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
/ r, 7, 2
.> r
/ r, m7, 2
.> r
/ r, 7, m2
.> r
/ r, m7, m2
.> r
% r, 7, 2
.> r
% r, m7, 2
.> r
% r, 7, m2
.> r
% r, m7, m2
.> r
/ r, 0, 5
.> r
/ r, 5, 7
.> r
% r, 5, 7
.> r
% r, n, 10
.> r
/ r, n, 10
.> r
% r, 0, m7
.> r
/ r, min, 1
.> r
% r, min, 1
.> r
/ r, min, 2
.> r
/ r, min, 3
.> r
% r, min, 3
.> r
/ r, max, m1
.> r
% r, max, m1
.> r
/ r, min, max
.> r
% r, min, max
.> r
/ r, max, min
.> r
% r, max, min
.> r
/ r, min, min
.> r
% r, min, m2
.> r
endfunc
