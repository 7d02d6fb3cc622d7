func main
. v
param v
call get, v
endfunc

func get
  .[] cells, 2
  =[] $0, cells, 5
endfunc
