#include "tier/native_stack.hpp"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "interpreter/vector_budget.hpp"
#include "program/dense_memory.hpp"

namespace {

// Eight bytes of machine stack for each byte of the call stack's budget of 512 MiB: a
// compiled frame is never that much larger than the frame it keeps on the call stack,
// so the call stack's own budget is always the one that runs out first. Never less, even
// under a limit of address space: a smaller stack would end a deep recursion with "Call
// stack overflow." at a depth the interpreter reaches.
constexpr std::size_t reserved_bytes = std::size_t{4} << 30;
// Left under a limit of address space for the compiler's own memory.
constexpr std::uint64_t compiling_bytes = std::uint64_t{512} << 20;
constexpr std::size_t guard_bytes = 4096;
// The top of it, in small pages.
constexpr std::size_t shallow_bytes = std::size_t{2} << 20;
// Room for the calls that write the report of an overflow.
constexpr std::size_t reporting_bytes = 256 << 10;

std::string mib(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// The address space the process holds now; none when it cannot be told.
std::optional<std::uint64_t> mapped_bytes() {
  const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  char text[64] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::uint64_t pages = 0;
  if (got <= 0 || std::from_chars(text, text + got, pages).ec != std::errc()) return std::nullopt;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// Under a limit of address space, whether the stack fits beside what the process holds
// and the whole budget of vectors, which the run must keep as the interpreter has it.
std::optional<std::string> room_fault() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> mapped = mapped_bytes();
  if (!mapped) return "cannot tell the address space in use under a limit of it";
  const std::uint64_t vectors = vector_budget_bytes();
  if (*mapped + reserved_bytes + vectors + compiling_bytes <= limit.rlim_cur) return std::nullopt;
  return "no room for its stack of " + mib(reserved_bytes) + " under a limit of address space of " +
         mib(limit.rlim_cur) + " (" + mib(*mapped) + " in use, " + mib(vectors) +
         " kept for vectors, " + mib(compiling_bytes) + " for compiling)";
}

}  // namespace

// One run of compiled code on the tier's stack, and what came of it. An exception raised
// there (a report, where the process must not end) is carried back and raised again on
// the stack it came from: no unwinding crosses the switch.
struct StackCall {
  NativeCode code;
  Interpreter* interpreter;
  ActivationRecord* frame;
  std::uint64_t at;
  NativeReturn result;
  std::exception_ptr failure;
  // The stack switched from, for AddressSanitizer, which must know which stack is in use.
  const void* from_bottom;
  std::size_t from_size;
};

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TACIT_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TACIT_ADDRESS_SANITIZER 1
#endif

#ifdef TACIT_ADDRESS_SANITIZER
#include <sanitizer/common_interface_defs.h>
#else
inline void __sanitizer_start_switch_fiber(void**, const void*, std::size_t) {}
inline void __sanitizer_finish_switch_fiber(void*, const void**, std::size_t*) {}
#endif

extern "C" void tacit_tier_stack_entry(StackCall* call) {
  __sanitizer_finish_switch_fiber(nullptr, &call->from_bottom, &call->from_size);
  try {
    call->result = call->code(call->interpreter, call->frame, call->at);
  } catch (...) {
    call->failure = std::current_exception();
  }
  __sanitizer_start_switch_fiber(nullptr, call->from_bottom, call->from_size);
}

// Switches to `stack_top`, calls entry(call) there and switches back.
extern "C" void tacit_tier_on_stack(StackCall* call, void (*entry)(StackCall*), void* stack_top);
#if defined(__x86_64__)
asm(R"(
  .text
  .globl tacit_tier_on_stack
  .hidden tacit_tier_on_stack
  .type tacit_tier_on_stack, @function
tacit_tier_on_stack:
  .cfi_startproc
  pushq %rbp
  .cfi_def_cfa_offset 16
  .cfi_offset %rbp, -16
  movq %rsp, %rbp
  .cfi_def_cfa_register %rbp
  movq %rdx, %rsp
  callq *%rsi
  movq %rbp, %rsp
  popq %rbp
  .cfi_def_cfa %rsp, 8
  retq
  .cfi_endproc
  .size tacit_tier_on_stack, .-tacit_tier_on_stack
)");
#elif defined(__aarch64__)
asm(R"(
  .text
  .globl tacit_tier_on_stack
  .hidden tacit_tier_on_stack
  .type tacit_tier_on_stack, %function
tacit_tier_on_stack:
  .cfi_startproc
  stp x29, x30, [sp, #-16]!
  .cfi_def_cfa_offset 16
  .cfi_offset x29, -16
  .cfi_offset x30, -8
  mov x29, sp
  .cfi_def_cfa_register x29
  mov sp, x2
  blr x1
  mov sp, x29
  ldp x29, x30, [sp], #16
  .cfi_def_cfa sp, 0
  ret
  .cfi_endproc
  .size tacit_tier_on_stack, .-tacit_tier_on_stack
)");
#else
#error "the compiling tier switches stacks on x86-64 and AArch64 only"
#endif

NativeStack::NativeStack() : fault_(room_fault()) {
  if (fault_) return;
  void* region = ::mmap(nullptr, reserved_bytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (region == MAP_FAILED) {
    fault_ = std::string("no address space for its stack: ") + std::strerror(errno);
    return;
  }
  base_ = static_cast<std::byte*>(region);
  bytes_ = reserved_bytes;
  ::mprotect(base_, guard_bytes, PROT_NONE);
  // Used from the top down without gaps: large pages cost fewer faults on the way. The
  // top, which holds the few frames of most runs, stays in small pages, else every
  // compiled run would hold a large page more.
  expect_dense_use(base_ + guard_bytes, bytes_ - guard_bytes - shallow_bytes);
}

NativeStack::~NativeStack() {
  if (base_ != nullptr) ::munmap(base_, bytes_);
}

std::uintptr_t NativeStack::limit() const {
  return reinterpret_cast<std::uintptr_t>(base_) + guard_bytes + reporting_bytes;
}

NativeReturn NativeStack::run(NativeCode code, Interpreter& interpreter, ActivationRecord& frame,
                              std::uint64_t at) {
  auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  auto base = reinterpret_cast<std::uintptr_t>(base_);
  if (here >= base && here < base + bytes_) return code(&interpreter, &frame, at);
  StackCall call{code, &interpreter, &frame, at, {}, {}, nullptr, 0};
  void* saved = nullptr;
  __sanitizer_start_switch_fiber(&saved, base_, bytes_);
  tacit_tier_on_stack(&call, tacit_tier_stack_entry, base_ + bytes_);
  __sanitizer_finish_switch_fiber(saved, nullptr, nullptr);
  if (call.failure) std::rethrow_exception(call.failure);
  return call.result;
}
