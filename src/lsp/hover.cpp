/*
 * Turns a byte offset into a hover answer in Markdown. The kind of name found at the offset picks
 * the path: a mnemonic gets the form and description of its statement, and other kinds go to
 * about_name, which words an answer from the place where definition finds the name made. An empty
 * text stands for nothing to tell, from either path, and leaves as a JSON null.
 */
#include "lsp/hover.hpp"

#include <string>

#include "lsp/name_at.hpp"
#include "lsp/statement_help.hpp"
#include "lsp/text_range.hpp"

namespace {

std::string code(const std::string& text) { return "`" + text + "`"; }

std::string line_of(const Document& document, std::size_t offset, PositionEncoding encoding) {
  return std::to_string(document.position(offset, encoding).line + 1);
}

std::string about_name(const Document& document, const ProgramOutline& outline, const NameAt& name,
                       PositionEncoding encoding) {
  // This return must stay ahead of the read of name.function below: outside every function,
  // name_at gives Nothing and sets no function.
  if (name.kind == NameAt::Nothing || name.kind == NameAt::Mnemonic || name.kind == NameAt::Number)
    return {};
  std::optional<TextSpan> made = definition(outline, name);
  const std::string in_function = " in function " + code(name.function->name);
  switch (name.kind) {
    case NameAt::Function:
      return made ? "function " + code(name.name) + ", declared at line " +
                        line_of(document, made->begin, encoding)
                  : "function " + code(name.name) + ": the file does not define it";
    case NameAt::Label:
      return made ? "label " + code(name.name) + ", at line " +
                        line_of(document, made->begin, encoding) + in_function
                  : "label " + code(name.name) + ": function " + code(name.function->name) +
                        " lacks it";
    case NameAt::Scalar:
      // A parameter is told by its number, which is the name without its first character: "$2"
      // gives "argument 2".
      if (name.reference.kind == NameReference::Parameter) {
        return "scalar " + code(name.name) + ": argument " + name.name.substr(1) + " of the call";
      }
      [[fallthrough]];
    case NameAt::Vector: {
      const std::string what =
          (name.kind == NameAt::Scalar ? "scalar " : "vector ") + code(name.name);
      if (!made) return what + ": never declared" + in_function;
      std::string text =
          what + ", declared at line " + line_of(document, made->begin, encoding) + in_function;
      // As the checker says of it: a run fails here.
      if (name.reference.kind == NameReference::VectorAsValue)
        text += "; a vector where a value must be a number or a scalar";
      return text;
    }
    case NameAt::Count: return "element count " + code(name.name);
    case NameAt::Mnemonic:
    case NameAt::Number:
    case NameAt::Nothing: break;
  }
  return {};
}

}  // namespace

nlohmann::json hover(const Document& document, const ProgramOutline& outline, std::size_t offset,
                     PositionEncoding encoding) {
  NameAt name = name_at(outline, offset);
  std::string text;
  if (name.kind == NameAt::Mnemonic) {
    text = "```\n" + statement_form(name.statement->type) + "\n```\n" +
           describe_statement(name.statement->statement());
  } else {
    text = about_name(document, outline, name, encoding);
  }
  if (text.empty()) return nullptr;
  return {{"contents", {{"kind", "markdown"}, {"value", text}}},
          {"range", range_json(document, name.begin, name.end, encoding)}};
}
