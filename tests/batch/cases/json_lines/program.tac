func main
. n
. quiet
. loud
.< n
== quiet, n, 0
?:= silence, quiet
< loud, n, 0
?:= noise, loud
.> n
ret
: silence
:= silence
: noise
.> n
:= noise
endfunc
