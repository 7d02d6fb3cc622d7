func main
. t
. a
+ t, a
- t, , a
endfunc
