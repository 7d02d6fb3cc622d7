-- Takeuchi's function, as tak.tac computes it from n, 2n/3 and n/3.
local floor = math.floor

local function tak(x, y, z)
  if not (y < x) then
    return z
  end
  local a = tak(x - 1, y, z)
  local b = tak(y - 1, z, x)
  local c = tak(z - 1, x, y)
  return tak(a, b, c)
end

local n = io.read("*n")
print(tak(n, floor(n * 2 / 3), floor(n / 3)))
