// The debug adapter on any bytes from its client: framed or not, requests in any order
// with any arguments. Nothing may crash, leak or hang, and the run the requests drive must
// be taken down at the end of each input, whatever state it is in.
//
// A launch runs one of three small programs, picked by the length of the path asked for:
// one that ends, one that never does, one that ends in a fault. Their output goes nowhere.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

#include "dap/client_channel.hpp"
#include "dap/debug_adapter.hpp"
#include "dap/message_loop.hpp"
#include "dap/program_console.hpp"

namespace {

constexpr const char* programs[] = {
    "func main\n. i\n.[] v, 8\n: top\n[]= v, i, i\nparam i\ncall twice, i\n< c, i, 6\n"
    "?:= top, c\n.> i\nendfunc\n\nfunc twice\n. t\n+ t, $0, 1\nret t\nendfunc\n",
    "func main\n. i\n: again\n+ i, i, 1\n:= again\nendfunc\n",
    "func main\n. x\n= x, 5\nparam x\ncall divide\nendfunc\n\nfunc divide\n. q\n"
    "/ q, $0, 0\nret q\nendfunc\n",
};
std::string program_files[std::size(programs)];

class FixedPrograms : public ProgramConsole {
 public:
  std::optional<std::string> connect(std::string& program,
                                     const std::optional<std::string>& /*input*/,
                                     bool /*typed*/) override {
    program = program_files[program.size() % std::size(programs)];
    return std::nullopt;
  }
  std::optional<std::string> type(std::string_view /*line*/) override { return std::nullopt; }
  std::variant<std::vector<std::string>, std::string> typing_terminal(
      std::string_view /*title*/) override {
    return std::string("no terminal here");
  }
  void end_typing() override {}
  void flush() override {}
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  char folder[] = "/tmp/tacit-dap-fuzz-XXXXXX";
  if (::mkdtemp(folder) == nullptr) std::abort();
  for (std::size_t i = 0; i < std::size(programs); ++i) {
    program_files[i] = std::string(folder) + "/" + std::to_string(i) + ".tac";
    std::ofstream(program_files[i]) << programs[i];
  }
  // The programs read nothing and write to standard output, which libFuzzer leaves alone.
  int nowhere = ::open("/dev/null", O_RDWR);
  ::dup2(nowhere, STDIN_FILENO);
  ::dup2(nowhere, STDOUT_FILENO);
  ::close(nowhere);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;
  ClientChannel client(out);
  FixedPrograms console;
  DebugAdapter adapter(client, console);
  serve_messages(in, client, [&](const nlohmann::json& message) {
    adapter.handle(message);
    return !adapter.disconnected();
  });
  return 0;
}
