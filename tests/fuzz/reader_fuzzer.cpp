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

namespace {

std::vector<Function> read_through_stream(std::string_view text) {
  std::istringstream in{std::string(text)};
  std::vector<Function> functions;
  Function function;
  while (in >> function) functions.push_back(function);
  return functions;
}

bool same_statements(const Function& a, const Function& b) {
  if (a.name != b.name || a.statements.size() != b.statements.size()) return false;
  for (std::size_t i = 0; i < a.statements.size(); ++i) {
    const Stmt& x = a.statements[i];
    const Stmt& y = b.statements[i];
    if (x.type != y.type || x.operand1 != y.operand1 || x.operand2 != y.operand2 ||
        x.operand3 != y.operand3) {
      return false;
    }
  }
  return true;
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
  if (from_text.size() != from_stream.size()) std::abort();
  for (std::size_t i = 0; i < from_text.size(); ++i) {
    if (!same_statements(from_text[i], from_stream[i])) std::abort();
  }
  return 0;
}
