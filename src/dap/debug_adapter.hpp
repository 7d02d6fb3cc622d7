#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "dap/client_channel.hpp"
#include "dap/program_console.hpp"
#include "dap/variable_references.hpp"
#include "debug/debug_session.hpp"
#include "debug/input_diagnostics.hpp"

// The Debug Adapter Protocol on the debug session of tacit-debug: requests in, responses
// and events out through `client`. One program a session, launched, never attached to;
// it runs on a thread of its own, and the adapter answers while it runs.
class DebugAdapter {
 public:
  DebugAdapter(ClientChannel& client, ProgramConsole& console);
  DebugAdapter(const DebugAdapter&) = delete;
  DebugAdapter& operator=(const DebugAdapter&) = delete;
  // Takes the run down first.
  ~DebugAdapter();

  // One message of the client. Anything that is no request the adapter can do is answered
  // with an error, never thrown.
  void handle(const nlohmann::json& message);

  bool disconnected() const { return disconnected_; }

 private:
  using Request = nlohmann::json;
  using Arguments = nlohmann::json;
  using Handler = void (DebugAdapter::*)(const Request&, const Arguments&);
  struct Command;
  static const Command commands[];

  void initialize(const Request& request, const Arguments& arguments);
  void launch(const Request& request, const Arguments& arguments);
  void set_breakpoints(const Request& request, const Arguments& arguments);
  void set_function_breakpoints(const Request& request, const Arguments& arguments);
  void set_exception_breakpoints(const Request& request, const Arguments& arguments);
  void configuration_done(const Request& request, const Arguments& arguments);
  void threads(const Request& request, const Arguments& arguments);
  void continue_run(const Request& request, const Arguments& arguments);
  void next(const Request& request, const Arguments& arguments);
  void step_in(const Request& request, const Arguments& arguments);
  void step_out(const Request& request, const Arguments& arguments);
  void step_back(const Request& request, const Arguments& arguments);
  void reverse_continue(const Request& request, const Arguments& arguments);
  void restart(const Request& request, const Arguments& arguments);
  void pause(const Request& request, const Arguments& arguments);
  void stack_trace(const Request& request, const Arguments& arguments);
  void scopes(const Request& request, const Arguments& arguments);
  void variables(const Request& request, const Arguments& arguments);
  void exception_info(const Request& request, const Arguments& arguments);
  void evaluate(const Request& request, const Arguments& arguments);
  void set_variable(const Request& request, const Arguments& arguments);
  void data_breakpoint_info(const Request& request, const Arguments& arguments);
  void set_data_breakpoints(const Request& request, const Arguments& arguments);
  void terminate(const Request& request, const Arguments& arguments);
  void disconnect(const Request& request, const Arguments& arguments);

  DebugSession& session();
  // The session, stopped: what looks into frames or goes on from a stop needs it so.
  DebugSession& stopped_session();
  void resume(const Request& request, ResumeMode mode, nlohmann::json body = nullptr);
  // The stopped session, told that it goes on, the client answered: for it to resume,
  // go back or start over.
  DebugSession& let_go(const Request& request, nlohmann::json body = nullptr);
  // Where a breakpoint is asked for, as the session resolves it, or why it cannot stand.
  struct BreakpointPlace {
    std::string where;
    std::string refusal;
    // What the client asked of it beside its place: a condition, the hit to stop at (as
    // the hits to pass before it), a log point's message.
    std::string condition = {};
    std::uint64_t ignore_count = 0;
    std::string log_message = {};
  };
  // A place, with what `breakpoint` of a request asks of it, or why that cannot be done.
  static BreakpointPlace asked_of(BreakpointPlace place, const nlohmann::json& breakpoint);
  // Replaces the breakpoints in `numbers` by those at `places`; gives them as the protocol
  // tells them.
  nlohmann::json replace_breakpoints(std::vector<int>& numbers,
                                     const std::vector<BreakpointPlace>& places);
  // Called on the program's thread at each stop and at the end.
  void tell_stop(const StopEvent& event);
  // The level of the frame a request names by its frameId; `absent` when it names none.
  std::size_t frame_level(const RunInspector& run, const nlohmann::json& frame,
                          std::size_t absent) const;
  // What a request's variablesReference names in this stop.
  const VariableReferences::Container& container_of(const Arguments& arguments) const;
  // Stops the program where it is and frees it; no stop is told.
  void end_run();

  // The protocol's lines from the file's (1-based).
  long long client_line(std::size_t line) const {
    return static_cast<long long>(line) - line_offset_;
  }
  nlohmann::json source() const;
  // Asks the client for a terminal in which the program's input is typed, or says on the
  // console why it is typed there instead.
  void open_typing_terminal(const std::string& program);
  // A line for the user in the debug console.
  void tell_console(const std::string& line);

  ClientChannel& client_;
  ProgramConsole& console_;
  bool initialized_ = false;
  bool client_runs_terminals_ = false;  // supportsRunInTerminalRequest
  bool told_output_kept_ = false;       // said once a session
  bool disconnected_ = false;
  bool no_debug_ = false;
  int line_offset_ = 0;  // 1 when the client counts lines from 0
  std::string program_;
  std::unique_ptr<InputDiagnostics> input_diagnostics_;  // of session_'s reads
  std::unique_ptr<DebugSession> session_;
  bool started_ = false;
  // Written on the program's thread as it stops, read by the requests.
  std::atomic<bool> stopped_{false};
  std::atomic<bool> ending_{false};
  // Whether the program waits or has ended, for taking it down.
  std::mutex halt_mutex_;
  std::condition_variable halted_changed_;
  bool halted_ = false;
  std::vector<int> line_breakpoints_;
  std::vector<int> function_breakpoints_;
  std::vector<int> data_breakpoints_;  // watchpoints
  VariableReferences references_;
};
