-- The ways to place n queens on an n by n board, with the columns and diagonals
-- attacked kept as sets of bits, as queens.tac does.
local floor = math.floor

local function place(cols, left, right, all)
  if cols == all then
    return 1
  end
  local count = 0
  local bit = 1
  while bit <= all do
    if floor(cols / bit) % 2 == 0 and floor(left / bit) % 2 == 0 and floor(right / bit) % 2 == 0 then
      count = count + place(cols + bit, (left + bit) * 2 % (all + 1), floor((right + bit) / 2), all)
    end
    bit = bit * 2
  end
  return count
end

local n = io.read("*n")
local all = 1
for _ = 1, n do
  all = all * 2
end
print(place(0, 0, 0, all - 1))
