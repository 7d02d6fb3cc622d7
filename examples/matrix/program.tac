func main
. n
. size
. i
. j
. k
. at
. done
. x
. y
. sum
.< n
* size, n, n
.[] a, 100
.[] b, 100
.[] c, 100
= i, 0
: read_a
>= done, i, size
?:= read_b, done
.[]< a, i
+ i, i, 1
:= read_a
: read_b
= i, 0
: read_b_loop
>= done, i, size
?:= multiply, done
.[]< b, i
+ i, i, 1
:= read_b_loop
: multiply
= i, 0
: row
>= done, i, n
?:= print, done
= j, 0
: column
>= done, j, n
?:= next_row, done
= sum, 0
= k, 0
: term
>= done, k, n
?:= store, done
* at, i, n
+ at, at, k
=[] x, a, at
* at, k, n
+ at, at, j
=[] y, b, at
* x, x, y
+ sum, sum, x
+ k, k, 1
:= term
: store
* at, i, n
+ at, at, j
[]= c, at, sum
+ j, j, 1
:= column
: next_row
+ i, i, 1
:= row
: print
= i, 0
: write
>= done, i, size
?:= end, done
.[]> c, i
+ i, i, 1
:= write
: end
endfunc
