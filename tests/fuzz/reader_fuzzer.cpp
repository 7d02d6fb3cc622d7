// The reader on any bytes: it must accept every file, never end the process, and build
// the same functions as the stream reader does from the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "console/messages.hpp"
#include "program/function_reader.hpp"
#include "program/loader.hpp"
#include "support/same_program.hpp"

namespace {

std::vector<Function> read_through_stream(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<Function> functions;
  Function function;
  while (in >> function) functions.push_back(function);
  return functions;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader's warnings are no concern here; the fuzzer reports on standard error.
  int null = ::open("/dev/null", O_WRONLY);
  ::dup2(null, STDOUT_FILENO);
  ::close(null);
  // A report that ends the run would be a fault of the reader: make it a crash the
  // fuzzer keeps.
  set_fatal_report_hook([](const ReportedFault&) { std::abort(); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<Function> from_text = read_functions(text);
  std::vector<Function> from_stream = read_through_stream(text);
  if (!same_program(from_text, from_stream)) std::abort();
  return 0;
}
