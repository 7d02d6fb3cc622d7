-- Counts the points of an n by n grid that stay within the set for 60 steps, in fixed
-- point with three decimals, as mandelbrot.tac does.
local floor, ceil = math.floor, math.ceil

-- tacit's division truncates toward zero.
local function quotient(a, b)
  local q = a / b
  if q < 0 then
    return ceil(q)
  end
  return floor(q)
end

local function escapes(px, py, n)
  local cr = quotient(px * 3000, n) - 2000
  local ci = quotient(py * 2000, n) - 1000
  local zr, zi = 0, 0
  local rr, ii
  for _ = 1, 60 do
    rr = quotient(zr * zr, 1000)
    ii = quotient(zi * zi, 1000)
    if rr + ii > 4000 then
      return 0
    end
    zi = quotient(zr * zi, 500) + ci
    zr = rr - ii + cr
  end
  return 1
end

local n = io.read("*n")
local inside = 0
for py = 0, n - 1 do
  for px = 0, n - 1 do
    inside = inside + escapes(px, py, n)
  end
end
print(inside)
