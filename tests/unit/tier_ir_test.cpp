#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "interpreter/interpreter.hpp"
#include "support/program_file.hpp"

namespace {

// main reads two numbers and writes what sum gives for them.
const char* const program =
    "func main\n"
    ". a\n"
    ". b\n"
    ". s\n"
    ".< a\n"
    ".< b\n"
    "param a\n"
    "param b\n"
    "call sum, s\n"
    ".> s\n"
    "endfunc\n"
    "func sum\n"
    ". t\n"
    "+ t, $0, $1\n"
    "ret t\n"
    "endfunc\n";

std::optional<BatchIr> ir_of(const ProgramFile& file, const char* module, std::string& failure) {
  Interpreter interpreter{file.path(), {}, {.engine = Engine::Compile, .module = module}};
  return interpreter.tier_ir(failure);
}

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(TierIr, EachFunctionAsLoweredAndAfterThePasses) {
  ProgramFile file(program);
  std::string failure;
  std::optional<BatchIr> batch = ir_of(file, TACIT_TIER_MODULE_PATH, failure);
  ASSERT_TRUE(batch) << failure;
  EXPECT_EQ(batch->refusal, "");
  EXPECT_TRUE(holds(batch->pipeline, "sroa")) << batch->pipeline;
  ASSERT_EQ(batch->functions.size(), 2U);
  const FunctionIr& main = batch->functions[0];
  const FunctionIr& sum = batch->functions[1];
  EXPECT_EQ(main.function, "main");
  EXPECT_EQ(sum.function, "sum");
  for (const std::string* text : {&main.lowered, &main.optimized}) {
    // The call entry the interpreter runs, the body compiled callers call, and the reads
    // and the write through the runtime.
    EXPECT_TRUE(holds(*text, "@tacit_call_0(")) << *text;
    EXPECT_TRUE(holds(*text, "@tacit_function_0(")) << *text;
    EXPECT_TRUE(holds(*text, "call i64 @tacit_tier_read(")) << *text;
    EXPECT_TRUE(holds(*text, "call void @tacit_tier_write(")) << *text;
    // A compiled call stays a call: as a jump, endless recursion would never overflow.
    EXPECT_TRUE(holds(*text, "notail call preserve_nonecc { i64, i64 } @tacit_function_1("))
        << *text;
  }
  // Addition wraps: no pass may take it to be without overflow.
  for (const std::string* text : {&sum.lowered, &sum.optimized}) {
    EXPECT_TRUE(holds(*text, "define preserve_nonecc { i64, i64 } @tacit_function_1(")) << *text;
    EXPECT_TRUE(holds(*text, " = add i64 ")) << *text;
    EXPECT_FALSE(holds(*text, "nsw")) << *text;
  }
  EXPECT_TRUE(holds(sum.optimized, "add i64 %1, %2")) << sum.optimized;
}

TEST(TierIr, NoModuleSaysWhy) {
  ProgramFile file(program);
  std::string failure;
  EXPECT_FALSE(ir_of(file, "/nonexistent/libtacit-tier.so", failure));
  EXPECT_TRUE(holds(failure, "/nonexistent/libtacit-tier.so")) << failure;
}

}  // namespace
