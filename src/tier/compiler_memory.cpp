#include "tier/compiler_memory.hpp"

#include <cstdint>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <llvm-c/Core.h>

namespace {

// The library that holds this LLVM function.
const void* const in_llvm = reinterpret_cast<const void*>(&LLVMContextCreate);

// Drops the pages of the executable segments of the object that holds `in_llvm`: they
// are never written, so the file gives the same bytes back.
int drop_code_pages(dl_phdr_info* object, std::size_t, void*) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(in_llvm);
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  bool holds = false;
  for (int i = 0; i < object->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object->dlpi_phdr[i];
    const std::uintptr_t start = object->dlpi_addr + segment.p_vaddr;
    if (segment.p_type == PT_LOAD && wanted >= start && wanted < start + segment.p_memsz) {
      holds = true;
    }
  }
  if (!holds) return 0;
  for (int i = 0; i < object->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = object->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_X) == 0 ||
        (segment.p_flags & PF_W) != 0) {
      continue;
    }
    const std::uintptr_t start = (object->dlpi_addr + segment.p_vaddr) & ~(page - 1);
    const std::uintptr_t end = object->dlpi_addr + segment.p_vaddr + segment.p_filesz;
    ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTNEED);
  }
  return 1;
}

}  // namespace

void give_back_compiler_memory() {
  ::dl_iterate_phdr(drop_code_pages, nullptr);
  // What the compile freed goes back to the system too.
  ::malloc_trim(0);
}
