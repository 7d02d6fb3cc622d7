-- Rule 30 on a ring of 2000 cells from one live cell, for n generations: prints how
-- many times the middle cell was live and the live cells at the end.
local floor = math.floor
local n = io.read("*n")
local w = 2000
local cells, nxt, rules = {}, {}, {}
for i = 0, w - 1 do
  cells[i] = 0
  nxt[i] = 0
end
local rule = 30
for i = 0, 7 do
  rules[i] = rule % 2
  rule = floor(rule / 2)
end
cells[1000] = 1
local center = 0
local l, m, r
for _ = 1, n do
  center = center + cells[1000]
  for i = 0, w - 1 do
    l = cells[(i + w - 1) % w]
    m = cells[i]
    r = cells[(i + 1) % w]
    nxt[i] = rules[l * 4 + m * 2 + r]
  end
  for i = 0, w - 1 do
    cells[i] = nxt[i]
  end
end
local live = 0
for i = 0, w - 1 do
  live = live + cells[i]
end
print(center)
print(live)
