#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document.hpp"
#include "lsp/program_outline.hpp"

// The language server: JSON-RPC requests and notifications of the Language Server
// Protocol in, responses and notifications out. Standard output carries the protocol, so
// the reader's own warnings are muted while a server exists.
class LanguageServer {
 public:
  LanguageServer();
  ~LanguageServer();
  LanguageServer(const LanguageServer&) = delete;
  LanguageServer& operator=(const LanguageServer&) = delete;

  // Serves the framed messages of `in` until an exit notification or the end of input;
  // gives the exit status: 0 after a shutdown request, 1 otherwise.
  int serve(std::istream& in, std::ostream& out);

  // One message; gives what to send back. The diagnostics of the documents it changed
  // wait for publish_diagnostics, so that a burst of edits is checked once. The message
  // is taken, so that a document's text moves into the server rather than being copied.
  std::vector<nlohmann::json> handle(nlohmann::json message);
  std::vector<nlohmann::json> publish_diagnostics();

  bool exited() const { return exited_; }
  int exit_status() const { return shut_down_ ? 0 : 1; }

 private:
  struct OpenDocument {
    Document document;
    nlohmann::json version;
    // Built when a request needs it; its views point into the document's text.
    std::optional<ProgramOutline> outline;
    // The semantic tokens last sent, which the next request may ask for the changes to.
    std::vector<std::uint32_t> tokens;
    std::string tokens_id;
  };

  // A request's handler gives its result; a notification's gives nothing and may take
  // from its parameters.
  using RequestHandler = nlohmann::json (LanguageServer::*)(const nlohmann::json& params);
  using NotificationHandler = void (LanguageServer::*)(nlohmann::json& params);
  template <class Handler>
  struct Method;
  static const Method<RequestHandler> requests[];
  static const Method<NotificationHandler> notifications[];

  // What a request about the place at "position" of a document reads.
  struct PlaceInDocument {
    const Document& text;
    const ProgramOutline& program;
    std::size_t offset;
    const nlohmann::json& uri;
  };

  nlohmann::json call(const std::string& method, const nlohmann::json& params);
  void notice(const std::string& method, nlohmann::json& params);
  PlaceInDocument at_position(const nlohmann::json& params);
  // The offsets of a protocol range.
  std::pair<std::size_t, std::size_t> byte_range(const Document& text,
                                                 const nlohmann::json& range) const;

  nlohmann::json on_initialize(const nlohmann::json& params);
  nlohmann::json on_shutdown(const nlohmann::json& params);
  nlohmann::json on_formatting(const nlohmann::json& params);
  nlohmann::json on_code_action(const nlohmann::json& params);
  nlohmann::json on_document_symbol(const nlohmann::json& params);
  nlohmann::json on_hover(const nlohmann::json& params);
  nlohmann::json on_completion(const nlohmann::json& params);
  nlohmann::json on_definition(const nlohmann::json& params);
  nlohmann::json on_references(const nlohmann::json& params);
  nlohmann::json on_document_highlight(const nlohmann::json& params);
  nlohmann::json on_prepare_rename(const nlohmann::json& params);
  nlohmann::json on_rename(const nlohmann::json& params);
  nlohmann::json on_folding_range(const nlohmann::json& params);
  nlohmann::json on_semantic_tokens(const nlohmann::json& params);
  nlohmann::json on_semantic_tokens_delta(const nlohmann::json& params);
  nlohmann::json on_semantic_tokens_range(const nlohmann::json& params);
  nlohmann::json on_range_formatting(const nlohmann::json& params);
  nlohmann::json on_signature_help(const nlohmann::json& params);
  nlohmann::json on_inlay_hint(const nlohmann::json& params);
  nlohmann::json on_code_lens(const nlohmann::json& params);
  nlohmann::json on_workspace_symbol(const nlohmann::json& params);

  void on_exit(nlohmann::json& params);
  void on_did_open(nlohmann::json& params);
  void on_did_change(nlohmann::json& params);
  void on_did_close(nlohmann::json& params);
  OpenDocument& document(const nlohmann::json& params);
  const ProgramOutline& outline(OpenDocument& open);

  bool initialized_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
  PositionEncoding encoding_ = PositionEncoding::Utf16;
  bool related_information_ = false;
  std::uint64_t tokens_sent_ = 0;  // names each set of semantic tokens
  std::map<std::string, OpenDocument, std::less<>> documents_;
  std::set<std::string> unchecked_;
  std::vector<std::string> closed_;  // their diagnostics are cleared
};
