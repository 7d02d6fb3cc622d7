/*
 * Parses and evaluates the debugger's expressions over one frame of the program, and splits the
 * text forms built on them: `v[i]`, `TARGET = EXPR` and messages with `{EXPR}`. An expression
 * first becomes a list of nodes, and a syntax complaint ends the work there; only then are its
 * nodes evaluated from the root down, reading the frame at `level` through the RunInspector.
 * Failures travel as a Complaint in the returned variant, and the first one met is handed on. The
 * functions here change nothing themselves, but assignment_target() gives out the address a caller
 * then writes to. The parsed pieces are views of the caller's text, which must outlive them.
 */
#include "debug/expression.hpp"

#include <charconv>
#include <string>
#include <vector>

#include "check/near_name.hpp"
#include "interpreter/arithmetic.hpp"
#include "program/immediate.hpp"

namespace {

// Characters that end a name: operators, brackets and blanks. Any other character may
// stand in one, as in the code, where `$0` and `x.1` are names.
constexpr std::string_view name_enders = " \t+-*/%<>=!&|()[]";

// Binary operators from the loosest binding to the tightest, as C has them.
constexpr std::string_view levels[][4] = {
    {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
// Also the level after the tightest operators, at which binary() hands over to unary().
constexpr std::size_t level_count = std::size(levels);

// One node of the parsed expression. Nodes refer to each other by index because the vector holding
// them grows during the parse, which would leave pointers dangling.
struct Node {
  enum class Kind : std::uint8_t { Number, Name, Element, Negate, Not, Binary };
  Kind kind;
  std::string_view text;  // the name, the vector or the operator
  std::int64_t number = 0;
  // Negate, Not and Element use `left` alone, for Element the index expression; Number and Name
  // use neither.
  std::size_t left = 0, right = 0;  // operands, as indexes of nodes
};

// Recursive descent, one call of binary() per level of binding. After a complaint the methods
// still return an index, which may name no node, so nodes() is of use only when parse() gave a
// root.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The root's index, or the complaint about the first thing that does not parse.
  std::variant<std::size_t, Complaint> parse() {
    std::size_t root = binary(0);
    skip_blanks();
    // Text left over is an error too: `x y` parses `x` and complains about `y`.
    if (!complaint_ && position_ != text_.size()) syntax_error();
    if (complaint_) return *complaint_;
    return root;
  }
  const std::vector<Node>& nodes() const { return nodes_; }

 private:
  void skip_blanks() {
    while (position_ < text_.size() && (text_[position_] == ' ' || text_[position_] == '\t'))
      ++position_;
  }
  // Blanks before the token are skipped even when it does not match. The match is by prefix, so a
  // longer operator must be tried before a shorter one that begins it.
  bool take(std::string_view token) {
    skip_blanks();
    if (!text_.substr(position_).starts_with(token)) return false;
    position_ += token.size();
    return true;
  }
  // The first complaint stands, as later ones may only follow from it. It quotes the text from the
  // current position on: `1 + * 2` complains about `* 2`.
  void syntax_error() {
    if (complaint_) return;
    complaint_ = Complaint{DebugMessage::ExpressionSyntax, {std::string(text_.substr(position_))}};
  }
  // Operands are added before the node that uses them, so their indexes are known when it is
  // built.
  std::size_t add(Node node) {
    nodes_.push_back(node);
    return nodes_.size() - 1;
  }

  // Parses a chain of operators of one level, whose operands are chains of the next tighter level.
  // In `1 + 2 * 3` the level of `+` gets `2 * 3` whole as its right operand, giving 7.
  std::size_t binary(std::size_t level) {
    if (level == level_count) return unary();
    std::size_t left = binary(level + 1);
    for (;;) {
      std::string_view taken;
      // Rows with fewer than four operators are filled up with empty views, which take() would
      // match anywhere; hence the test for empty.
      for (std::string_view op : levels[level]) {
        // `<` is not the start of `<=`, nor `!` of `!=` at a tighter level.
        if (!op.empty() && take(op)) {
          taken = op;
          break;
        }
      }
      if (taken.empty() || complaint_) return left;
      // The right operand starts one level tighter, so operators of equal rank group to the left:
      // `7 - 2 - 1` is `(7 - 2) - 1`, or 4.
      std::size_t right = binary(level + 1);
      left = add({Node::Kind::Binary, taken, 0, left, right});
    }
  }

  // Calls itself for its operand, so signs may pile up, and binds tighter than any binary
  // operator: `!a == b` is `(!a) == b`.
  std::size_t unary() {
    if (take("-")) return add({Node::Kind::Negate, "-", 0, unary()});
    // `!=` after an operand is taken before this; here `!` can only be a negation.
    if (take("!")) return add({Node::Kind::Not, "!", 0, unary()});
    return primary();
  }

  std::size_t primary() {
    if (take("(")) {
      std::size_t inner = binary(0);
      if (!take(")")) syntax_error();
      return inner;
    }
    skip_blanks();
    std::size_t end = text_.find_first_of(name_enders, position_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view word = text_.substr(position_, end - position_);
    if (word.empty()) {
      syntax_error();
      // Only a placeholder: with the complaint set, parse() does not return a root.
      return 0;
    }
    position_ = end;
    if (is_immediate(word)) {
      std::int64_t value = 0;
      // A minus ends a word and so is never part of the number; it becomes a Negate node around
      // it. A literal above 9223372036854775807 makes from_chars report an error.
      auto [rest, error] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (error != std::errc() || rest != word.data() + word.size()) {
        if (!complaint_)
          complaint_ = Complaint{DebugMessage::ExpressionNumberTooLarge, {std::string(word)}};
      }
      return add({Node::Kind::Number, word, value});
    }
    // take() skips blanks, so `v [0]` is an element as well.
    if (take("[")) {
      std::size_t index = binary(0);
      if (!take("]")) syntax_error();
      return add({Node::Kind::Element, word, 0, index});
    }
    return add({Node::Kind::Name, word});
  }

  std::string_view text_;
  std::size_t position_ = 0;
  std::vector<Node> nodes_;
  std::optional<Complaint> complaint_;
};

using Result = std::variant<std::int64_t, Complaint>;

// Computes a node's value by recursion into its operands. It keeps references to the inspector and
// the nodes, both of which must outlive it.
class Evaluator {
 public:
  Evaluator(const RunInspector& run, std::size_t level, const std::vector<Node>& nodes)
      : run_(run), level_(level), nodes_(nodes) {}

  Result value(std::size_t index) const {
    const Node& node = nodes_[index];
    switch (node.kind) {
      case Node::Kind::Number: return node.number;
      case Node::Kind::Name: return scalar(node.text);
      case Node::Kind::Element: {
        // The vector before its index, as an element statement resolves them.
        if (!run_.vector(level_, node.text)) return unknown_variable(run_, level_, node.text);
        Result position = value(node.left);
        if (const Complaint* complaint = std::get_if<Complaint>(&position)) return *complaint;
        auto element = element_at(run_, level_, node.text, std::get<std::int64_t>(position));
        if (const Complaint* complaint = std::get_if<Complaint>(&element)) return *complaint;
        return *std::get<const std::int64_t*>(element);
      }
      case Node::Kind::Negate:
        // A plain `-a` would be undefined for the smallest 64-bit value.
        return apply(value(node.left), [](std::int64_t a) -> Result { return wrapping_sub(0, a); });
      case Node::Kind::Not:
        return apply(value(node.left),
                     [](std::int64_t a) -> Result { return std::int64_t{a == 0}; });
      case Node::Kind::Binary: return binary(node);
    }
    return std::int64_t{0};
  }

 private:
  // Passes an operand's complaint through untouched, so the operation sees only real values.
  template <class Operation>
  static Result apply(const Result& operand, Operation operation) {
    if (const Complaint* complaint = std::get_if<Complaint>(&operand)) return *complaint;
    return operation(std::get<std::int64_t>(operand));
  }

  // A vector's bare name gets a complaint of its own, since the name is known but has no single
  // value.
  Result scalar(std::string_view name) const {
    if (std::optional<std::int64_t> found = run_.scalar(level_, name)) return *found;
    if (run_.vector(level_, name)) {
      return Complaint{DebugMessage::ExpressionVectorAsValue, {std::string(name)}};
    }
    return unknown_variable(run_, level_, name);
  }

  // Both operands are read, the left first, as a statement resolves them.
  Result binary(const Node& node) const {
    // There is no short circuit, unlike in C: with `n` at 0, `n != 0 && 6 / n > 1` complains of a
    // division by zero. If both operands fail, the left one's complaint is reported.
    Result left = value(node.left);
    Result right = value(node.right);
    if (const Complaint* complaint = std::get_if<Complaint>(&left)) return *complaint;
    if (const Complaint* complaint = std::get_if<Complaint>(&right)) return *complaint;
    const std::int64_t a = std::get<std::int64_t>(left);
    const std::int64_t b = std::get<std::int64_t>(right);
    const std::string_view op = node.text;
    if (op == "+") return wrapping_add(a, b);
    if (op == "-") return wrapping_sub(a, b);
    if (op == "*") return wrapping_mul(a, b);
    if (op == "/" || op == "%") {
      // Checked first because C++ leaves both `/` and `%` undefined for a zero divisor and for the
      // smallest value divided by -1. Otherwise they truncate toward zero: -7 / 2 is -3 and -7 % 2
      // is -1.
      switch (check_division(a, b)) {
        case DivisionCheck::ByZero: return Complaint{DebugMessage::ExpressionDivisionByZero};
        case DivisionCheck::Overflow: return Complaint{DebugMessage::ExpressionDivisionOverflow};
        case DivisionCheck::Defined: break;
      }
      return op == "/" ? a / b : a % b;
    }
    // Comparisons and logical operators give 1 or 0, which the next operator takes as a number: `3
    // > 2 > 1` is `1 > 1`, or 0.
    bool truth = false;
    if (op == "<") truth = a < b;
    if (op == "<=") truth = a <= b;
    if (op == "==") truth = a == b;
    if (op == "!=") truth = a != b;
    if (op == ">=") truth = a >= b;
    if (op == ">") truth = a > b;
    if (op == "&&") truth = a != 0 && b != 0;
    if (op == "||") truth = a != 0 || b != 0;
    return std::int64_t{truth};
  }

  const RunInspector& run_;
  std::size_t level_;
  const std::vector<Node>& nodes_;
};

}  // namespace

// The parser must stay alive during the evaluation, which reads its nodes by reference.
Result evaluate_expression(const RunInspector& run, std::size_t level, std::string_view text) {
  Parser parser(text);
  auto root = parser.parse();
  if (const Complaint* complaint = std::get_if<Complaint>(&root)) return *complaint;
  return Evaluator(run, level, parser.nodes()).value(std::get<std::size_t>(root));
}

// Checks the form alone, without a frame: unknown names and divisions by zero show up only on
// evaluation.
std::optional<Complaint> expression_syntax(std::string_view text) {
  auto root = Parser(text).parse();
  if (const Complaint* complaint = std::get_if<Complaint>(&root)) return *complaint;
  return std::nullopt;
}

// Splits `v[i + 1]` into `v` and `i + 1`, both views of `text`. The index is not parsed here, so
// `v[]` passes and fails when its index is evaluated. Nothing returned means that the text as a
// whole is not one element.
std::optional<ElementReference> element_reference(std::string_view text) {
  std::size_t bracket = text.find('[');
  if (bracket == 0 || bracket == std::string_view::npos || !text.ends_with(']'))
    return std::nullopt;
  std::string_view vector = text.substr(0, bracket);
  while (vector.ends_with(' ') || vector.ends_with('\t')) vector.remove_suffix(1);
  // A blank or an operator before the bracket means a larger expression, such as `a + v[1]`.
  if (vector.empty() || vector.find_first_of(name_enders) != std::string_view::npos) {
    return std::nullopt;
  }
  // The first bracket must close at the end: not so in `v[0] + w[1]`.
  std::size_t depth = 0;
  // Nested brackets are counted, so `v[w[0]]` is one element. Depth cannot drop below zero: the
  // first return to zero either is at the end of the text or leaves the function.
  for (std::size_t i = bracket; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth == 0 && i + 1 != text.size()) return std::nullopt;
  }
  return ElementReference{vector, text.substr(bracket + 1, text.size() - bracket - 2)};
}

// Gives the address of the element itself, not a copy, since DebugSession::set_variable() writes
// through it.
std::variant<const std::int64_t*, Complaint> element_at(const RunInspector& run, std::size_t level,
                                                        std::string_view name, std::int64_t index) {
  std::optional<RunInspector::Vector> vector = run.vector(level, name);
  if (!vector) return unknown_variable(run, level, name);
  std::size_t length = vector->elements.size();
  // With three elements, 0 to 2 pass. The sign is tested before the cast, which would turn a
  // negative index into a huge one.
  if (index < 0 || static_cast<std::uint64_t>(index) >= length) {
    return Complaint{DebugMessage::PrintIndexOutOfRange,
                     {std::to_string(index), std::string(name), std::to_string(length)}};
  }
  return &vector->elements[static_cast<std::size_t>(index)];
}

// Returns the index with the address, because a watch is named and kept by the index found at this
// moment. The vector is looked up first, so its complaint comes before any about the index.
std::variant<ElementPlace, Complaint> resolve_element(const RunInspector& run, std::size_t level,
                                                      const ElementReference& element) {
  if (!run.vector(level, element.vector)) return unknown_variable(run, level, element.vector);
  Result index = evaluate_expression(run, level, element.index);
  if (const Complaint* complaint = std::get_if<Complaint>(&index)) return *complaint;
  const std::int64_t at = std::get<std::int64_t>(index);
  auto place = element_at(run, level, element.vector, at);
  if (const Complaint* complaint = std::get_if<Complaint>(&place)) return *complaint;
  return ElementPlace{at, std::get<const std::int64_t*>(place)};
}

// For use after a lookup has failed: a name that the function's layout knows is then taken to be
// one not declared yet. Otherwise the nearest name among its scalars and vectors is suggested, if
// there is one.
Complaint unknown_variable(const RunInspector& run, std::size_t level, std::string_view name) {
  const FrameLayout& layout = run.layout(*run.frame(level).code);
  if (layout.scalar_slot(name) || layout.vector_slot(name)) {
    return Complaint{DebugMessage::NotDeclaredYet, {std::string(name)}};
  }
  std::vector<std::string_view> names;
  for (const FrameLayout::Name& scalar : layout.scalars()) names.push_back(scalar.name);
  for (const FrameLayout::Name& vector : layout.vectors()) names.push_back(vector.name);
  if (auto near = near_name(name, names)) {
    return Complaint{DebugMessage::NoVariableNear, {std::string(name), std::string(*near)}};
  }
  return Complaint{DebugMessage::NoVariable, {std::string(name)}};
}

std::variant<const std::int64_t*, Complaint> assignment_target(const RunInspector& run,
                                                               std::size_t level,
                                                               std::string_view target) {
  if (std::optional<ElementReference> element = element_reference(target)) {
    auto place = resolve_element(run, level, *element);
    if (const Complaint* complaint = std::get_if<Complaint>(&place)) return *complaint;
    return std::get<ElementPlace>(place).value;
  }
  // A scalar's place can be found before its declaration has run, so the flag decides. An
  // undeclared one falls through to unknown_variable().
  if (std::optional<RunInspector::ScalarPlace> place = run.scalar_place(level, target);
      place && *place->declared != 0) {
    return place->value;
  }
  if (run.vector(level, target)) {
    return Complaint{DebugMessage::SetWholeVector, {std::string(target), std::string(target)}};
  }
  return unknown_variable(run, level, target);
}

// Splits at the first `=` that is not part of a comparison: `v[a == 1] = b <= 2` gives `v[a == 1]`
// and `b <= 2`. Either side may come out empty, and a second assignment stays in the right side,
// where the parser rejects it.
std::optional<Assignment> split_assignment(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '=') continue;
    const bool after_comparison =
        i > 0 && std::string_view("<>!=").find(text[i - 1]) != std::string_view::npos;
    const bool before_equals = i + 1 < text.size() && text[i + 1] == '=';
    if (before_equals) {
      // Without this step the second `=` would be looked at by itself in the next round.
      ++i;  // past `==`
      continue;
    }
    if (after_comparison) continue;
    auto trim = [](std::string_view part) {
      std::size_t start = part.find_first_not_of(" \t");
      if (start == std::string_view::npos) return std::string_view{};
      return part.substr(start, part.find_last_not_of(" \t") - start + 1);
    };
    return Assignment{trim(text.substr(0, i)), trim(text.substr(i + 1))};
  }
  return std::nullopt;
}

// Replaces each `{EXPR}` by its value: with `x` at 5, `x is {x}` becomes `x is 5`. An expression
// that fails leaves its complaint between `<` and `>`, and the rest of the message still follows.
std::string interpolated(const RunInspector& run, std::size_t level, std::string_view message) {
  std::string text;
  for (std::size_t at = 0; at < message.size();) {
    std::size_t open = message.find('{', at);
    // The first `}` ends the expression, as braces do not nest. With no `{` left, or none that
    // closes, the rest is copied as it stands.
    std::size_t close = open == std::string_view::npos ? open : message.find('}', open);
    if (close == std::string_view::npos) {
      text += message.substr(at);
      break;
    }
    text += message.substr(at, open - at);
    auto value = evaluate_expression(run, level, message.substr(open + 1, close - open - 1));
    if (const Complaint* complaint = std::get_if<Complaint>(&value)) {
      // Appended, not concatenated: GCC 12 warns of an overlap that cannot happen.
      text += '<';
      text += complaint->text();
      text += '>';
    } else {
      text += std::to_string(std::get<std::int64_t>(value));
    }
    at = close + 1;
  }
  return text;
}
