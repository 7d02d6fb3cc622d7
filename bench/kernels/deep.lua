local function depth(n)
  if n == 0 then
    return 0
  end
  local r = depth(n - 1)
  return r + 1
end

local n = io.read("*n")
print(depth(n))
