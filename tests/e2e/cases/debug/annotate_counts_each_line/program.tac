func main
  . i
  . small
: again
  + i, i, 1
  < small, i, 3
  ?:= again, small
  param i
  call report
endfunc

stray words
func report
  . big
  > big, $0, 100
  ?:= never, big
  .> $0
  ret
: never
  .> big
  ret
endfunc
