func main
    . i
    . c
    : again
    param i
    call twice, c
    .> c
    + i, i, 1
    < c, i, 2
    ?:= again, c
    .> missing
endfunc

func twice
  . r
  + r, $0, $0
  ret r
endfunc
