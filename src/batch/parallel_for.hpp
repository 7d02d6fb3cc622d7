#pragma once

#include <cstddef>
#include <functional>

// Calls work(i) for every i below count, on up to `threads` threads (the caller's among
// them), each taking the next index as it is free, so long and short runs even out. An
// exception thrown by work is thrown again here, once every thread has stopped.
void parallel_for(std::size_t count, unsigned threads,
                  const std::function<void(std::size_t)>& work);
