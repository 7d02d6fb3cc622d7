#pragma once

#include <cstddef>

// Tells the system that the `bytes` at `start`, not yet touched, are about to be filled
// from end to end: it may then back them with large pages, which spares a fault per
// small page. Only a hint; nothing changes where the system offers none.
void expect_dense_use(void* start, std::size_t bytes);
