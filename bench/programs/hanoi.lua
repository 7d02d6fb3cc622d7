-- The moves that take n discs from peg a to peg c over peg b, counted as hanoi.tac does.
local function hanoi(n, a, b, c)
  if n == 0 then
    return 0
  end
  local m = hanoi(n - 1, a, c, b)
  local s = hanoi(n - 1, c, b, a)
  return m + s + 1
end

local n = io.read("*n")
print(hanoi(n, 1, 3, 2))
