/*
 * Checks which slots DeclarationFlow reports as declared before each instruction of short,
 * hand-built code. The one-line makers build the instructions; declared_sets runs analyse, then
 * for_each, and turns each answer into a string with one character per slot, which the tables
 * compare with results worked out by hand. The two modes, Paths::Every and Paths::Some, differ
 * where ways join and in code that nothing reaches.
 */
#include "interpreter/declaration_flow.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Instruction declare(std::uint32_t slot) { return {Opcode::DeclareScalar, slot}; }
Instruction use(std::uint32_t slot) { return {Opcode::WriteScalar, slot}; }
// A target is the index of the instruction after the label. In {branch(3), declare(0), label(),
// use(0), end()} the label is 2 and the jump lands on 3, so the label itself is reached only by
// falling through.
Instruction go_to(std::uint32_t target) { return {Opcode::Goto, 0, 0, 0, target}; }
Instruction branch(std::uint32_t target) { return {Opcode::CondGoto, 0, 0, 0, target}; }
Instruction label() { return {Opcode::Label}; }
Instruction end() { return {Opcode::End}; }

// For each instruction from the entry, which of the slots are declared on every path
// to it, as a string of 0s and 1s.
std::vector<std::string> declared_sets(
    const std::vector<Instruction>& code, std::vector<unsigned char> initially,
    std::uint32_t entry = 0, DeclarationFlow::Paths paths = DeclarationFlow::Paths::Every) {
  auto slots = static_cast<std::uint32_t>(initially.size());
  auto flow = DeclarationFlow::analyse(code, entry, initially.data(), slots, paths);
  EXPECT_TRUE(flow.has_value());
  std::vector<std::string> sets;
  // A failed EXPECT_TRUE does not end the function, so this return keeps an empty optional from
  // being dereferenced.
  if (!flow) return sets;
  // Visits begin at the entry, not at index 0: with entry 1, four instructions give three strings.
  flow->for_each(code, [&](std::uint32_t, const auto& declared) {
    std::string set;
    for (std::uint32_t slot = 0; slot < slots; ++slot) set += declared(slot) ? '1' : '0';
    sets.push_back(set);
  });
  return sets;
}

struct Case {
  const char* name;
  std::vector<Instruction> code;
  std::vector<unsigned char> initially;
  std::vector<std::string> expected;  // before each instruction
};

TEST(DeclarationFlow, FollowsEveryPath) {
  // Unreached code reads as 1 here, since no path to it lacks the declaration. In the fourth case
  // the label at 3 follows go_to(6) and is no target, so it gives 1, while the declaration at 4,
  // reached by the branch, gives 0.
  const Case cases[] = {
      {"a declaration holds for what follows it",
       {declare(0), use(0), end()},
       {0, 0},
       {"00", "10", "10"}},
      {"what a frame starts with holds everywhere",
       {use(1), declare(0), end()},
       {0, 1},
       {"01", "01", "11"}},
      {"a declaration a branch skips does not hold after the join",
       {branch(3), declare(0), label(), use(0), end()},
       {0},
       {"0", "0", "1", "0", "0"}},
      {"declarations on both ways hold after the join",
       {branch(4), declare(0), go_to(6), label(), declare(0), label(), use(0), end()},
       {0},
       {"0", "0", "1", "1", "0", "1", "1", "1"}},
      {"a loop's head is reached before the body declares",
       {label(), use(0), declare(0), go_to(1), end()},
       {0},
       {"0", "0", "0", "1", "1"}},
      {"code after a goto that nothing jumps to is never reached",
       {go_to(3), use(0), label(), declare(0), use(0), end()},
       {0},
       {"0", "1", "1", "0", "1", "1"}},
      {"a jump to a missing label goes nowhere",
       {branch(missing_target), declare(0), use(0), end()},
       {0},
       {"0", "0", "1", "1"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(declared_sets(c.code, c.initially), c.expected) << c.name;
  }
}

TEST(DeclarationFlow, FollowsSomePath) {
  // Unreached code reads as 0 here, since no path brings a declaration to it. In the loop, the use
  // at 1 is first reached with 0 and becomes 1 when the jump at 3 carries back the declaration
  // made at 2.
  const Case cases[] = {
      {"a declaration a branch skips holds on some path after the join",
       {branch(3), declare(0), label(), use(0), end()},
       {0},
       {"0", "0", "1", "1", "1"}},
      {"a loop's head is reached again after the body declares",
       {label(), use(0), declare(0), go_to(1), end()},
       {0},
       {"0", "1", "1", "1", "0"}},
      {"a jump from a block that declares nothing passes on what it was given",
       {declare(0), go_to(3), label(), label(), declare(1), use(0), end()},
       {0, 0},
       {"00", "10", "00", "10", "10", "11", "11"}},
      {"code that nothing reaches has nothing declared",
       {go_to(3), declare(0), use(0), label(), end()},
       {0},
       {"0", "0", "1", "0", "0"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(declared_sets(c.code, c.initially, 0, DeclarationFlow::Paths::Some), c.expected)
        << c.name;
  }
}

TEST(DeclarationFlow, StartsAtTheEntry) {
  // The opening declarations are made with the frame; the code runs from after them.
  std::vector<Instruction> code = {declare(0), use(0), use(1), end()};
  EXPECT_EQ(declared_sets(code, {1, 0}, 1), (std::vector<std::string>{"10", "10", "10"}));
}

TEST(DeclarationFlow, GivesUpOnFunctionsTooLargeToTrace) {
  // A block every other instruction, over more slots than the budget allows.
  std::vector<Instruction> code;
  for (std::uint32_t i = 0; i < 20000; ++i) {
    code.push_back(label());
    // The size is read before the branch is added: in the first round it is 1, so the branch at 1
    // targets 2, the next label.
    code.push_back(branch(static_cast<std::uint32_t>(code.size() + 1)));
  }
  code.push_back(end());
  std::vector<unsigned char> initially(1 << 16, 0);
  EXPECT_FALSE(DeclarationFlow::analyse(code, 0, initially.data(),
                                        static_cast<std::uint32_t>(initially.size())));
}

}  // namespace
