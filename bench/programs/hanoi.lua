-- Moves n discs from peg `from` to peg `to`, as hanoi.tac does, and sums 3 * from + to
-- over the moves.
local function hanoi(n, from, to, via)
  if n == 0 then
    return 0
  end
  local m = hanoi(n - 1, from, via, to)
  local s = hanoi(n - 1, via, to, from)
  return m + s + from * 3 + to
end

local n = io.read("*n")
print(hanoi(n, 1, 3, 2))
