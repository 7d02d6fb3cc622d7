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
+ r, max, 1
.> r
- r, min, 1
.> r
* r, max, 2
.> r
* r, min, m1
.> r
* r, min, min
.> r
- r, 0, min
.> r
+ r, max, max
.> r
+ r, min, min
.> r
+ r, min, m1
.> r
* r, max, max
.> r
* r, 3037000500, 3037000500
.> r
* r, 4294967296, 4294967296
.> r
* r, m1, max
.> r
- r, max, min
.> r
- r, min, max
.> r
+ r, 9223372036854775807, 9223372036854775807
.> r
endfunc
