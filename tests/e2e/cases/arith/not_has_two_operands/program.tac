func main
. r
! r, 0
.> r
! r, 0, 1
endfunc
