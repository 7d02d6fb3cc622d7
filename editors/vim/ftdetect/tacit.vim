" Programs of the tacit three-address code.
autocmd BufRead,BufNewFile *.tac setfiletype tacit
