/*
 * Holds the table that describes each statement type, and finds the type that a mnemonic stands
 * for. Compile-time checks keep two rules the lookups rest on: row i describes type code i, and a
 * mnemonic fits in a 64-bit key. find_mnemonic packs its text into such a key and compares it with
 * the precomputed keys, whose order is that of the table.
 */
#include "program/instruction_set.hpp"

namespace {

using enum StmtType;
using enum OperandForm;
using enum OperandRole;

// Operand 0 marks an unused check, so the name space given beside it means nothing.
constexpr DeclarationCheck none{0, NameSpace::Scalar};
constexpr DeclarationCheck scalar1{1, NameSpace::Scalar};
constexpr DeclarationCheck vector1{1, NameSpace::Vector};
constexpr DeclarationCheck vector2{2, NameSpace::Vector};

// The row shared by the two-operand operators: operand 2 is resolved before operand 3, and only
// then is the destination checked as a declared scalar. With several faults, the left value's is
// thus the one reported.
constexpr StatementInfo binary(StmtType type, std::string_view mnemonic) {
  return {type, mnemonic, ThreeOperands, {ScalarName, Value, Value}, {2, 3}, {scalar1, none}};
}

// The last three groups of a row are roles, resolved and checks. The resolving order need not
// follow the written one: StoreElement lists {3, 2}, so the value to store comes before the index.
constexpr std::array<StatementInfo, statement_type_count> table{{
    {DeclareScalar, ".", Word, {ScalarName, Unused, Unused}, {0, 0}, {none, none}},
    {DeclareVector, ".[]", TwoOperands, {VectorName, Count, Unused}, {0, 0}, {none, none}},
    {Copy, "=", TwoOperands, {ScalarName, Value, Unused}, {2, 0}, {scalar1, none}},
    {LoadElement,
     "=[]",
     ThreeOperands,
     {ScalarName, VectorName, Value},
     {3, 0},
     {scalar1, vector2}},
    {StoreElement, "[]=", ThreeOperands, {VectorName, Value, Value}, {3, 2}, {vector1, none}},
    {ReadScalar, ".<", Word, {ScalarName, Unused, Unused}, {0, 0}, {scalar1, none}},
    {WriteScalar, ".>", Word, {ScalarName, Unused, Unused}, {0, 0}, {scalar1, none}},
    {ReadElement, ".[]<", TwoOperands, {VectorName, Value, Unused}, {2, 0}, {vector1, none}},
    {WriteElement, ".[]>", TwoOperands, {VectorName, Value, Unused}, {2, 0}, {vector1, none}},
    binary(Add, "+"),
    binary(Sub, "-"),
    binary(Mul, "*"),
    binary(Div, "/"),
    binary(Mod, "%"),
    binary(Less, "<"),
    binary(LessEqual, "<="),
    binary(NotEqual, "!="),
    binary(Equal, "=="),
    binary(GreaterEqual, ">="),
    binary(Greater, ">"),
    binary(Or, "||"),
    binary(And, "&&"),
    {Not, "!", TwoOperands, {ScalarName, Value, Unused}, {2, 0}, {scalar1, none}},
    {Label, ":", Word, {LabelName, Unused, Unused}, {0, 0}, {none, none}},
    {Goto, ":=", Word, {JumpTarget, Unused, Unused}, {0, 0}, {none, none}},
    {CondGoto, "?:=", TwoOperands, {JumpTarget, Value, Unused}, {2, 0}, {none, none}},
    {Param, "param", Word, {Value, Unused, Unused}, {0, 0}, {none, none}},
    {Call, "call", TwoOperands, {FunctionName, ScalarName, Unused}, {0, 0}, {none, none}},
    // A value-less return resolves nothing; the engine skips the empty operand.
    {Ret, "ret", Word, {Value, Unused, Unused}, {1, 0}, {none, none}},
}};

// info() uses the type code as an index, so two swapped rows would silently give each type the
// other's mnemonic and operands.
constexpr bool rows_follow_codes() {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].type) != i) return false;
  }
  return true;
}
static_assert(rows_follow_codes(), "instruction_set rows must stand in code order");

}  // namespace

// Copied from a constexpr table, this is initialized at compile time and ready before any dynamic
// initializer runs. The table itself serves the compile-time checks and keys here.
const std::array<StatementInfo, statement_type_count> instruction_set = table;

namespace {

// Every mnemonic fits in a word: one comparison a row, not a call of memcmp. Packing
// keeps the length apart, so that no two texts share a key.
constexpr std::size_t longest_mnemonic = 7;

// The lowest byte holds the length and character i goes into byte i + 1, so "=[]" becomes
// 0x5D5B3D03. Text longer than seven characters must not come here: the eighth would be shifted by
// 64 bits, which is undefined.
constexpr std::uint64_t mnemonic_key(std::string_view text) {
  std::uint64_t key = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast to unsigned char keeps a byte above 127 within its own eight bits; sign extension
    // would spill into the others.
    key |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
  }
  return key;
}

constexpr bool mnemonics_fit() {
  for (const StatementInfo& row : table) {
    if (row.mnemonic.size() > longest_mnemonic) return false;
  }
  return true;
}
static_assert(mnemonics_fit(), "a mnemonic must fit in a key");

constexpr std::array<std::uint64_t, statement_type_count> mnemonic_keys = [] {
  std::array<std::uint64_t, statement_type_count> keys{};
  for (std::size_t i = 0; i < table.size(); ++i) keys[i] = mnemonic_key(table[i].mnemonic);
  return keys;
}();

}  // namespace

std::optional<StmtType> find_mnemonic(std::string_view mnemonic) {
  // Has to precede the packing, which cannot take longer text. An empty mnemonic passes, gets the
  // key 0 and matches no row, as each row's text has a length of at least 1.
  if (mnemonic.size() > longest_mnemonic) return std::nullopt;
  const std::uint64_t key = mnemonic_key(mnemonic);
  for (std::size_t i = 0; i < mnemonic_keys.size(); ++i) {
    if (mnemonic_keys[i] == key) return table[i].type;
  }
  return std::nullopt;
}
