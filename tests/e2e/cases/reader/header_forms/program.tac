   

func

   main   extra words .> x
  . x
	= x, 5
   .> x
call   helper
endfunc

  	 
func helper more stuff
. y
= y, 6
.> y
ret
endfunc