// tacit-dap: the debug adapter, speaking the Debug Adapter Protocol on standard input and
// output. The program it runs gets standard input and output of its own: the launch's
// input file, and output events.
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <istream>
#include <ostream>
#include <unistd.h>

#include "dap/client_channel.hpp"
#include "dap/debug_adapter.hpp"
#include "dap/descriptor_stream.hpp"
#include "dap/message_loop.hpp"
#include "dap/process_console.hpp"
#include "protocol/server_command_line.hpp"

int main(int argc, char** argv) {
  if (const auto status = answer_server_command_line(
          argc, argv, "tacit-dap",
          "The debug adapter for tacit programs, on standard input and output."))
    return *status;
  // A client that goes away is seen as a failed write, which ends the session.
  std::signal(SIGPIPE, SIG_IGN);
  const int protocol_in = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
  const int protocol_out = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (protocol_in < 0 || protocol_out < 0) return 1;
  DescriptorBuffer in_buffer(protocol_in);
  DescriptorBuffer out_buffer(protocol_out);
  std::istream in(&in_buffer);
  std::ostream out(&out_buffer);
  ClientChannel client(out);
  ProcessConsole console(client);
  DebugAdapter adapter(client, console);
  serve_messages(in, client, [&](const nlohmann::json& message) {
    adapter.handle(message);
    return !adapter.disconnected();
  });
  // Nothing is torn down: the thread that forwards the program's output waits on it for
  // good, and a program still running is ended with the process.
  out.flush();
  std::_Exit(0);
}
