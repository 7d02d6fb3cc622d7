#pragma once

// Loading builds large arrays by doubling: memory freed on the way is kept for the next
// ones instead of being handed back to the system and faulted in again. Blocks of
// 32 MiB and more (large vectors among them) still get fresh pages of their own, which
// the system gives already zeroed, so a large vector costs only what is used of it.
void tune_allocator();
