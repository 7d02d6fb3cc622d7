local floor = math.floor
local n = io.read("*n")
local total = 0
local s = 1
local x
while s < n do
  x = s
  while x ~= 1 do
    if x % 2 == 0 then
      x = floor(x / 2)
    else
      x = x * 3 + 1
    end
    total = total + 1
  end
  s = s + 1
end
print(total)
