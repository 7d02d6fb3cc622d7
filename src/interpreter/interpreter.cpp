/*
 * Sets up a run over a shared, read-only list of functions and turns them into translated code on
 * demand. Both constructors end in the second one, which indexes the functions by name and, under
 * an engine other than Interpret, creates the tier link. That link calls back into this object for
 * main's index and for translations, and each translation made here is announced to it in turn.
 * The query methods report what the link knows, most of them giving an empty answer where there is
 * none.
 */
#include "interpreter/interpreter.hpp"

#include "interpreter/dispatch_loop.hpp"
#include "program/loader.hpp"

Interpreter::Interpreter(const std::string& program_path, TranslationOptions options,
                         EngineOptions engine)
    : Interpreter(std::make_shared<const std::vector<Function>>(
                      read_functions(read_program_file(program_path))),
                  options, engine) {}

// Members are initialised in the order the class declares them, so first_function_ reads `program`
// before the next initialiser moves it away, and `functions` binds to the list that program_ then
// owns.
Interpreter::Interpreter(std::shared_ptr<const std::vector<Function>> program,
                         TranslationOptions options, EngineOptions engine)
    : first_function_(program->data()),
      program_(std::move(program)),
      functions(*program_),
      function_index_(index_functions(functions)),
      options_(options),
      translated_(functions.size()),
      engine_(engine) {
  if (engine.engine != Engine::Interpret) {
    // The callbacks hold `this`, which stays valid because an Interpreter can be neither copied
    // nor assigned.
    tier_link_ = std::make_unique<TierLink>(
        functions.size(), engine, TierTarget{this, call_stack.cursor()},
        [this] { return uncalled_main(); },
        [this](std::uint32_t function) -> const TranslatedFunction& {
          return translate_once(function);
        });
  }
}

std::uint32_t Interpreter::uncalled_main() const {
  auto main = function_index_.find("main");
  if (main == function_index_.end()) return missing_target;
  for (const Function& function : functions) {
    for (const Stmt& stmt : function.statements) {
      if (!recognised(stmt.type)) continue;
      const StatementInfo& row = info(stmt.type);
      for (OperandIndex k = 1; k <= 3; ++k) {
        if (row.roles[k - 1] != OperandRole::FunctionName) continue;
        auto callee = function_index_.find(operand_text(stmt, k));
        // Compares indices, not text. One match anywhere is enough, even in a function that never
        // runs.
        if (callee != function_index_.end() && callee->second == main->second) {
          return missing_target;
        }
      }
    }
  }
  return main->second;
}

std::vector<CompiledBatch> Interpreter::tier_statistics() const {
  return tier_link_ == nullptr ? std::vector<CompiledBatch>{} : tier_link_->statistics();
}

std::vector<std::pair<std::string, std::chrono::steady_clock::duration>>
Interpreter::tier_entry_delays() const {
  if (tier_link_ == nullptr) return {};
  return tier_link_->entry_delays();
}

std::optional<BatchIr> Interpreter::tier_ir(std::string& failure) {
  std::vector<std::uint32_t> named;
  // A nameless record stands for a stray word, outside every function.
  for (std::uint32_t i = 0; i < functions.size(); ++i) {
    if (!functions[i].name.empty()) named.push_back(i);
  }
  // Needs an engine other than Interpret, as tier_link_ exists only then.
  return tier_link_->ir(named, failure);
}

std::optional<TierAvailability> Interpreter::tier_availability() const {
  if (tier_link_ == nullptr) return std::nullopt;
  return tier_link_->availability();
}

NativeCode Interpreter::compiled_main(std::uint32_t main) {
  // Returns before tier_link_ is touched, since it is null under Interpret.
  if (engine_.engine != Engine::Compile) return nullptr;
  std::string failure;
  if (!tier_link_->compile_now(main, failure)) fail(Message::TierUnavailable, {failure});
  return tier_link_->native(main);
}

const TranslatedFunction& Interpreter::translate_function(std::uint32_t function) {
  translated_[function] = std::make_unique<TranslatedFunction>(
      translate(functions[function], function_index_, options_));
  // The link is given the stored object, whose address stays the same while translated_ keeps it.
  if (tier_link_ != nullptr) tier_link_->translated(*translated_[function]);
  return *translated_[function];
}

void Interpreter::interpret() {
  NoObserver none;
  interpret(none);
}
