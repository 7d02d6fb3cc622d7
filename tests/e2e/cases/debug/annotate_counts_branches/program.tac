func main
  . i
  . odd
: again
  + i, i, 1
  % odd, i, 2
  ?:= next, odd
: next
  param odd
  call show
  < odd, i, 3
  ?:= again, odd
  call lost
endfunc

func show
  ?:= quiet, $0
  .> $0
: quiet
endfunc

func unused
  ?:= away, 1
: away
endfunc

func lost
  ?:= nowhere, 1
endfunc
