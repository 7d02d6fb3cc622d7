/*
 * Turns what the inspector reads from a stopped run into messages: a line for each frame shown,
 * its arguments and variables, and notes on the likely cause of a fault. Each location passes
 * through place() and write_line(), and frames() decides which levels a long backtrace shows. The
 * notes start from the message and its arguments, then search the layouts of the top frame's
 * function and, for undeclared names, of its callers. They go to standard error, or into a list
 * while note_lines() has set collected_.
 */
#include "debug/run_report.hpp"

#include <algorithm>
#include <string>

#include "console/shown_text.hpp"
#include "debug/debug_messages.hpp"
#include "program/immediate.hpp"
#include "program/instruction_set.hpp"
#include "program/parameter_name.hpp"

namespace {

// A huge frame or a deep recursion is shown in part: enough to see the pattern.
constexpr std::size_t shown_variables = 24;
constexpr std::size_t shown_top_frames = 16;
constexpr std::size_t shown_bottom_frames = 4;

// "a = 1, b = 2", at most `shown_variables` of them.
template <class Items, class Describe>
std::string listed(const Items& items, Describe describe) {
  // With 30 items the first 24 are joined and the text is then wrapped in a message that says 6
  // more follow.
  std::string text;
  std::size_t shown = std::min(items.size(), shown_variables);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += ", ";
    text += describe(items[i]);
  }
  if (shown < items.size()) {
    text = compose(DebugMessage::BacktraceMore, {text, std::to_string(items.size() - shown)});
  }
  return text;
}

std::string scalar_text(const RunInspector::Scalar& scalar) {
  return compose(DebugMessage::PrintValue, {shown(scalar.name), std::to_string(scalar.value)});
}

}  // namespace

std::string RunReport::statement_text(const Stmt& stmt) const {
  std::string_view text = lines_.line(stmt.line);
  std::size_t start = text.find_first_not_of(" \t");
  // A line of nothing but blanks gives an empty text; substr with npos would throw.
  return start == std::string_view::npos ? std::string()
                                         : shown(text.substr(start), shown_line_limit);
}

RunReport::Place RunReport::place(const RunInspector::Frame& frame) const {
  // A frame that has run nothing yet is shown at its function's header.
  std::size_t line = frame.statement != nullptr ? frame.statement->line : frame.function->line;
  std::string text = frame.statement != nullptr
                         ? statement_text(*frame.statement)
                         : shown(lines_.line(frame.function->line), shown_line_limit);
  return {std::to_string(line), shown(frame.function->name), std::move(text)};
}

void RunReport::write_line(const Place& at, DebugMessage message, std::string_view prefix) {
  // A prefix goes in as the first argument and moves the others along by one, so a message given
  // with a prefix must have a place for it before the path.
  if (prefix.empty()) {
    warn(message, {path_, at.line, at.function, at.text});
  } else {
    warn(message, {prefix, path_, at.line, at.function, at.text});
  }
}

void RunReport::frame_line(std::size_t level, DebugMessage message, std::string_view prefix) {
  write_line(place(inspector_.frame(level)), message, prefix);
}

void RunReport::stop_line(std::size_t level, DebugMessage message, std::string_view prefix) {
  Place at = place(inspector_.frame(level));
  std::vector<RunInspector::Scalar> parameters = inspector_.parameters(level);
  std::string function;
  // Only parameters the frame has declared are listed; without any, the function's name stays as
  // it is.
  if (!parameters.empty()) {
    function = compose(DebugMessage::StopArguments,
                       {at.function, listed(parameters, [](const RunInspector::Scalar& scalar) {
                          return std::string(scalar.name) + '=' + std::to_string(scalar.value);
                        })});
    at.function = function;
  }
  write_line(at, message, prefix);
}

void RunReport::frame_values(std::size_t level, bool variables) {
  RunInspector::Frame frame = inspector_.frame(level);
  // Main's first frame has no argument count and a call may pass none; both write nothing here.
  if (frame.arguments.value_or(0) != 0) {
    std::vector<RunInspector::Scalar> parameters = inspector_.parameters(level);
    std::string count = std::to_string(*frame.arguments);
    // Arguments were passed but no parameter is declared in the frame, so only their number can be
    // told.
    if (parameters.empty()) {
      warn(DebugMessage::BacktraceArguments, {count});
    } else {
      warn(DebugMessage::BacktraceArgumentValues, {count, listed(parameters, scalar_text)});
    }
  }
  if (!variables) return;
  std::vector<RunInspector::Scalar> scalars = inspector_.scalars(level);
  if (!scalars.empty()) warn(DebugMessage::BacktraceScalars, {listed(scalars, scalar_text)});
  std::vector<RunInspector::Vector> vectors = inspector_.vectors(level);
  if (!vectors.empty()) {
    warn(DebugMessage::BacktraceVectors, {listed(vectors, [](const RunInspector::Vector& vector) {
           return shown(vector.name) + '[' + std::to_string(vector.elements.size()) + ']';
         })});
  }
}

// Every frame, but of a deep recursion the top and the bottom ones only.
template <class Write>
void RunReport::frames(Write write) {
  const std::size_t count = inspector_.frame_count();
  // Up to 20 frames are shown whole. With 25, levels 0 to 15 are written, the mark at level 16
  // says 5 are left out, and levels 21 to 24 follow.
  const bool cut = count > shown_top_frames + shown_bottom_frames;
  inspector_.visit_frames([&](std::size_t level, const RunInspector::Frame&) {
    if (cut && level == shown_top_frames) {
      warn(DebugMessage::BacktraceFramesLeftOut,
           {std::to_string(count - shown_top_frames - shown_bottom_frames)});
    }
    if (!cut || level < shown_top_frames || level >= count - shown_bottom_frames) {
      write(level);
    }
    return true;
  });
}

void RunReport::backtrace(MessageId message, std::span<const std::string_view> args,
                          bool repeat_report) {
  // A report before main's first frame (a file without main) has no place to show.
  if (inspector_.frame_count() == 0) return;
  // Standard error alone then tells the whole story.
  if (repeat_report && message.row().channel == Channel::Output)
    warn(DebugMessage::ComposedLine, {compose_shown(message, args)});
  frames([&](std::size_t level) {
    // The variables are written for the top frame only; the frames below it show just their place
    // and arguments.
    frame_line(level);
    frame_values(level, level == 0);
  });
  notes(message, args);
}

void RunReport::numbered_frames() {
  frames([&](std::size_t level) {
    frame_line(level, DebugMessage::BacktraceNumberedFrame, std::to_string(level));
    frame_values(level, false);
  });
}

void RunReport::note(DebugMessage message, std::size_t line, std::string_view a, std::string_view b,
                     std::string_view c, std::string_view d) {
  const std::string number = std::to_string(line);
  // Both branches pass the same arguments in the same order, so a note reads alike whether it is
  // collected or written.
  if (collected_ != nullptr) {
    collected_->push_back(
        compose(message, {path_, number, shown(a), shown(b), shown(c), shown(d)}));
  } else {
    warn(message, {path_, number, shown(a), shown(b), shown(c), shown(d)});
  }
}

std::vector<std::string> RunReport::note_lines(MessageId message,
                                               std::span<const std::string_view> args) {
  std::vector<std::string> lines;
  collected_ = &lines;
  notes(message, args);
  // The pointer leads to a local vector, so it must be cleared before the return; a later note
  // would otherwise be appended to a list that is gone.
  collected_ = nullptr;
  return lines;
}

// A name the top frame has not declared: where its function declares it, or declares it
// in the other name space, or else where a caller's function declares it.
void RunReport::note_undeclared(std::string_view name, bool vector) {
  // The searches run from the nearest explanation to the farthest, and the first of the two in the
  // top frame's own function that succeeds ends the work. A layout gives a declaration as an index
  // into the function's statements, which is then turned into a line.
  RunInspector::Frame top = inspector_.frame(0);
  const FrameLayout& layout = inspector_.layout(*top.code);
  auto declaration = [&](const FrameLayout& in, bool as_vector) {
    return as_vector ? in.vector_declaration(name) : in.scalar_declaration(name);
  };
  if (std::optional<std::size_t> at = declaration(layout, vector)) {
    note(DebugMessage::NoteDeclaredElsewhere, top.function->statements[*at].line, name);
    return;
  }
  if (std::optional<std::size_t> at = declaration(layout, !vector)) {
    note(vector ? DebugMessage::NoteScalarAsVector : DebugMessage::NoteVectorAsScalar,
         top.function->statements[*at].line, name);
    return;
  }
  // The top frame's statement is used without a test: notes() has already returned if there is
  // none.
  note(DebugMessage::NoteNeverDeclared, top.statement->line, top.function->name, name);
  // A frame sees only its own names: a caller that declares it is the likely slip.
  std::vector<const TranslatedFunction*> seen{top.code};
  inspector_.visit_frames([&](std::size_t, const RunInspector::Frame& caller) {
    if (std::find(seen.begin(), seen.end(), caller.code) != seen.end()) return true;
    seen.push_back(caller.code);
    std::optional<std::size_t> at = declaration(inspector_.layout(*caller.code), vector);
    if (!at) return true;
    note(DebugMessage::NoteDeclaredInCaller, caller.function->statements[*at].line, name,
         caller.function->name);
    // Ends the walk at the nearest caller that declares the name, so at most one caller is noted.
    return false;
  });
}

void RunReport::notes(MessageId message, std::span<const std::string_view> args) {
  // The steps below read args[0] and the top frame without further tests, so an empty list or a
  // run with no frames must leave here.
  if (inspector_.frame_count() == 0 || args.empty()) return;
  RunInspector::Frame top = inspector_.frame(0);
  if (top.statement == nullptr) return;
  const Stmt& stmt = *top.statement;
  const FrameLayout& layout = inspector_.layout(*top.code);
  std::string_view name = args[0];
  if (message == Message::IndexOutOfRange && args.size() == 2) {
    std::optional<RunInspector::Vector> vector = inspector_.vector(0, args[1]);
    std::optional<std::size_t> declared = layout.vector_declaration(args[1]);
    // Needs both the vector as it lives in the frame, for its length, and the statement that
    // declares it, for the line.
    if (!vector || !declared) return;
    std::size_t line = top.function->statements[*declared].line;
    std::size_t length = vector->elements.size();
    // An empty vector has no last index, and length - 1 would wrap round to a huge number. For a
    // length of 5 the note gives 5 and the last index 4.
    if (length == 0) {
      note(DebugMessage::NoteEmptyVector, line, args[1]);
    } else {
      note(DebugMessage::NoteIndexRange, line, args[1], std::to_string(length),
           std::to_string(length - 1));
    }
    return;
  }
  if (message == Message::UndeclaredVariable) {
    // The operand's place in the statement says which name space it was looked up in.
    bool vector = false;
    // Only a recognised type has checks to look through; for others the name is taken as a scalar.
    // If the name stands in several checked operands, the last match decides.
    if (recognised(stmt.type)) {
      for (DeclarationCheck check : info(stmt.type).checks) {
        if (check.operand != 0 && operand_text(stmt, check.operand) == name) {
          vector = check.space == NameSpace::Vector;
        }
      }
    }
    note_undeclared(name, vector);
    return;
  }
  if (message != Message::ResolutionFailed) return;
  // The order of these cases matters: an empty name and a number are settled before names are
  // looked up, and a parameter that some statement of the function declares goes on to the later
  // cases.
  if (name.empty()) {
    note(DebugMessage::NoteEmptyOperand, stmt.line, {});
  } else if (is_immediate(name)) {
    note(DebugMessage::NoteNumberTooLarge, stmt.line, name);
  } else if (std::optional<std::uint64_t> k = parameter_number(name);
             k && !layout.scalar_declaration(name)) {
    // Only main's first frame has no argument count, so no call could have passed the parameter.
    if (!top.arguments) {
      note(DebugMessage::NoteParameterInMain, stmt.line, name);
    } else if (*k >= *top.arguments && inspector_.frame_count() > 1) {
      // The fault is shown at the caller's statement, the call that passed too few. A parameter
      // below the number passed gets no note.
      std::size_t call = inspector_.frame(1).statement->line;
      if (*top.arguments == 0) {
        note(DebugMessage::NoteNoParameterPassed, call, name);
      } else {
        std::uint32_t passed = *top.arguments;
        std::string last = "$" + std::to_string(passed - 1);
        // One argument gives "$0", two give "$0, $1" and four give "$0, ..., $3". The case of none
        // was taken above, so passed - 1 cannot wrap.
        std::string names = passed == 1 ? last : passed == 2 ? "$0, " + last : "$0, ..., " + last;
        note(DebugMessage::NoteParameterNotPassed, call, name, std::to_string(passed), names);
      }
    }
  } else if (std::optional<std::size_t> vector = layout.vector_declaration(name)) {
    note(DebugMessage::NoteVectorAsValue, top.function->statements[*vector].line, name);
  } else {
    // A value is looked up as a scalar, and the vector case was ruled out just above.
    note_undeclared(name, false);
  }
}
