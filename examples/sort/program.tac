func main
. n
. i
. j
. last
. done
. a
. b
. swap
.< n
.[] values, 10000
: read
>= done, i, n
?:= sorted, done
.[]< values, i
+ i, i, 1
:= read
: sorted
- last, n, 1
= i, 0
: pass
>= done, i, last
?:= print, done
= j, 0
: step
- b, last, i
>= done, j, b
?:= next_pass, done
=[] a, values, j
+ b, j, 1
=[] b, values, b
> swap, a, b
! swap, swap
?:= no_swap, swap
[]= values, j, b
+ b, j, 1
[]= values, b, a
: no_swap
+ j, j, 1
:= step
: next_pass
+ i, i, 1
:= pass
: print
= i, 0
: write
>= done, i, n
?:= end, done
.[]> values, i
+ i, i, 1
:= write
: end
endfunc
