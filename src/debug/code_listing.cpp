/*
 * Translates a program's functions and writes the resulting instructions as aligned text, without
 * running them. code_listing() makes one function index for the program, translates each named
 * function against it and lets a FunctionListing append a heading and one line per instruction. An
 * instruction holds slot and table numbers, so names are taken back from the statement with the
 * same index. list_program_file() loads the file and writes the listing as one message.
 */
#include "debug/code_listing.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "debug/debug_messages.hpp"
#include "interpreter/translator.hpp"
#include "program/immediate.hpp"
#include "program/instruction_set.hpp"
#include "program/loader.hpp"

namespace {

// Wide enough for the longest opcode name.
constexpr std::size_t name_width = [] {
  std::size_t width = 0;
  for (const OpcodeInfo& row : opcode_table) width = std::max(width, row.name.size());
  return width;
}();

// The parts may be views of temporaries, which live until the caller's full expression ends; the
// result is a copy of its own.
std::string joined(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view part : parts) text += part;
  return text;
}

std::string padded_left(std::string_view text, std::size_t width) {
  // The test comes before the subtraction, which would wrap for a text wider than the column; such
  // a text is kept whole.
  std::string padded(text.size() < width ? width - text.size() : 0, ' ');
  return padded += text;
}

std::string counted(std::uint32_t count, std::string_view thing) {
  return joined({std::to_string(count), " ", thing, count == 1 ? "" : "s"});
}

class FunctionListing {
 public:
  // Keeps references only: the functions and the translated code must outlive the listing.
  FunctionListing(const std::vector<Function>& functions, const TranslatedFunction& code)
      : functions_(functions), code_(code), statements_(code.source->statements) {}

  void write(std::string& text) const {
    text += joined({code_.source->name, ", line ", std::to_string(code_.source->line), ": ",
                    counted(code_.slot_count, "scalar slot"), ", ",
                    counted(code_.vector_count, "vector slot"), ", a call starts at #",
                    std::to_string(code_.entry), "\n"});
    for (std::uint32_t i = 0; i < code_.code.size(); ++i) write_instruction(text, i);
  }

 private:
  void write_instruction(std::string& text, std::uint32_t i) const {
    const Instruction& in = code_.code[i];
    const OpcodeInfo& row = info(in.op);
    // Instruction i belongs to statement i. Those past the last statement have no line of their
    // own and show `-`.
    std::string line = i < statements_.size() ? std::to_string(statements_[i].line) : "-";
    std::string entry =
        joined({padded_left(joined({"#", std::to_string(i)}), 6), padded_left(line, 6), "  "});
    entry += row.name;
    std::string operands;
    const std::uint32_t fields[4] = {in.a, in.b, in.c, in.target};
    for (std::size_t k = 0; k < 4; ++k) {
      std::string shown = field(row.fields[k], fields[k], i, k, in);
      if (shown.empty()) continue;
      if (!operands.empty()) operands += ", ";
      operands += shown;
    }
    if (in.op == Opcode::Label) operands = statements_[i].operand1;
    if (!operands.empty()) {
      // Pads to the widest opcode name and two blanks: with a width of 9, a name of 3 letters gets
      // 9 - 3 + 2 = 8 blanks. An entry without operands gets none at its end.
      entry.resize(entry.size() + name_width - row.name.size() + 2, ' ');
      entry += operands;
    }
    text += entry + '\n';
  }

  // The field `k` (0 for A, ..., 3 for T) of the instruction `i`, holding `value`.
  std::string field(Field kind, std::uint32_t value, std::uint32_t i, std::size_t k,
                    const Instruction& in) const {
    // Slots are made from the operand of the same place in the statement.
    auto operand = [&] { return operand_text(statements_[i], static_cast<OperandIndex>(k + 1)); };
    switch (kind) {
      case Field::None: return "";
      case Field::Scalar: return shown_name(operand());
      case Field::Result:
        return in.discards_result() ? "" : joined({"result ", shown_name(operand())});
      case Field::Value: return value_of(operand(), value);
      case Field::Vector: return joined({shown_name(operand()), "[]"});
      case Field::Size: {
        // The field is an index into the sizes, not a size; a negative size there marks an operand
        // that gives none, which is shown as written.
        std::int64_t size = code_.vector_sizes[value];
        return size < 0 ? joined({"invalid size ", operand()})
                        : joined({"size ", std::to_string(size)});
      }
      case Field::Label: return joined({"-> ", label(value, i)});
      case Field::Callee:
        // missing_target must be met before functions_ is indexed with the value.
        return value == missing_target ? joined({"undefined ", statements_[i].operand1})
                                       : joined({"function ", functions_[value].name});
      case Field::Discards: return value != 0 ? "no result" : "";
      case Field::ParamCount: return counted(value, "param");
      case Field::CallAt: return joined({"call at #", std::to_string(value)});
      case Field::Shift: return joined({"2^", std::to_string(value)});
    }
    return "";
  }

  static std::string shown_name(const std::string& name) { return name.empty() ? "\"\"" : name; }

  // A name, or the value of a constant's slot, or what stands for an immediate without
  // a value.
  std::string value_of(const std::string& text, std::uint32_t slot) const {
    if (!is_immediate(text)) return shown_name(text);
    const auto* marks = reinterpret_cast<const unsigned char*>(code_.initial_frame.data() +
                                                               declared_offset(code_.slot_count));
    // Behind the slot values the frame keeps one byte per slot, 0 where the slot starts without a
    // value.
    if (marks[slot] == 0) return joined({"no value ", shown_name(text)});
    return std::to_string(code_.initial_frame[slot]);
  }

  // The label a jump goes to, after which it continues; a missing one by the name the
  // jump statement gives, which is the next one for a fused pair.
  std::string label(std::uint32_t target, std::uint32_t i) const {
    // A jump goes on after its label: target 5 means that the label is statement 4.
    if (target != missing_target) return statements_[target - 1].operand1;
    StmtType type = statements_[i].type;
    bool jump = type == StmtType::Goto || type == StmtType::CondGoto;
    return joined({statements_[jump ? i : i + 1].operand1, " (missing)"});
  }

  const std::vector<Function>& functions_;
  const TranslatedFunction& code_;
  const std::vector<Stmt>& statements_;
};

}  // namespace

std::string code_listing(const std::vector<Function>& functions) {
  const FunctionIndex index = index_functions(functions);
  std::string text;
  for (const Function& function : functions) {
    // A nameless record stands for a stray word, outside every function.
    if (function.name.empty()) continue;
    if (!text.empty()) text += '\n';
    // The translated function is a temporary, alive until write() returns, as the listing needs.
    FunctionListing(functions, translate(function, index, {})).write(text);
  }
  return text;
}

int list_program_file(const std::string& path) {
  std::string text = read_program_file(path);
  // An unknown mnemonic shows in the listing as the instruction it becomes.
  mute_warnings(true);
  std::vector<Function> functions = read_functions(text);
  mute_warnings(false);
  std::string listing = code_listing(functions);
  // A program without a named function gives no text, and pop_back() needs at least one character.
  if (listing.empty()) return 0;
  listing.pop_back();  // the message ends the last line
  warn(DebugMessage::Listing, {listing});
  return 0;
}
