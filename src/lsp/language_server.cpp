/*
 * Serves the protocol as a loop of read, handle and write. handle sorts a message into a request
 * or a notification, and call or notice finds its row in a static table and runs the handler
 * through a member pointer; initialize builds the advertised capabilities from the same tables.
 * Handlers work on the open documents, keyed by uri, whose outlines are built on demand and kept
 * for later requests. Opening, changing and closing also queue uris in unchecked_ and closed_,
 * which publish_diagnostics empties. The flags for initialize, shutdown and exit decide what is
 * accepted and when the loop ends.
 */
#include "lsp/language_server.hpp"

#include <algorithm>
#include <iterator>
#include <new>
#include <stdexcept>

#include "console/messages.hpp"
#include "lsp/check_diagnostics.hpp"
#include "lsp/code_lens.hpp"
#include "lsp/completion.hpp"
#include "lsp/document_symbols.hpp"
#include "lsp/folding_ranges.hpp"
#include "lsp/formatting.hpp"
#include "lsp/hover.hpp"
#include "lsp/inlay_hints.hpp"
#include "lsp/name_at.hpp"
#include "lsp/rename.hpp"
#include "lsp/semantic_tokens.hpp"
#include "lsp/signature_help.hpp"
#include "lsp/text_range.hpp"
#include "protocol/message_stream.hpp"

namespace {

using nlohmann::json;

// The error codes of JSON-RPC and of the protocol.
enum ErrorCode {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  InternalError = -32603,
  ServerNotInitialized = -32002,
  // For a well-formed request that cannot be met, such as a rename that is refused.
  RequestFailed = -32803,
};

// A request that cannot be answered, with the code to answer it with.
struct RequestError : std::runtime_error {
  // Thrown by handlers and the helpers they call; handle turns it into an error response with this
  // code and text, or drops it when the message was a notification.
  RequestError(ErrorCode code, const std::string& what) : std::runtime_error(what), code(code) {}
  ErrorCode code;
};

// The id is null where the request's own id is absent or unusable, as JSON-RPC asks.
json error_response(const json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

// Changes arrive as ranges of the text; a change without a range replaces all of it.
constexpr int incremental_sync = 2;

}  // namespace

LanguageServer::LanguageServer() { mute_warnings(true); }

LanguageServer::~LanguageServer() { mute_warnings(false); }

int LanguageServer::serve(std::istream& in, std::ostream& out) {
  // Editors may send text as they hold it: a byte or a code unit that is no character
  // is one U+FFFD, so that the document opens all the same.
  MessageReader reader(in, MessageReader::default_body_limit, MessageReader::InvalidText::Replaced);
  // The flag is tested before a read, not after handling, so replies gathered in the same turn as
  // the exit notification are still written.
  while (!exited_) {
    MessageRead got = reader.read();
    if (got.kind == MessageRead::End) break;
    // Text that is no JSON message gets an error with a null id, and the loop goes on to the next
    // message.
    std::vector<json> replies =
        got.kind == MessageRead::Unreadable
            ? std::vector<json>{error_response(nullptr, ParseError, got.problem)}
            : handle(std::move(got.body));
    // Diagnostics once the edits that have arrived are all in.
    if (in.rdbuf()->in_avail() <= 0) {
      for (json& diagnostics : publish_diagnostics()) replies.push_back(std::move(diagnostics));
    }
    for (const json& reply : replies) write_message(out, reply);
  }
  return exit_status();
}

// The presence of an id tells a request from a notification. Checks of the message's shape come
// first, and their errors are answered directly; from the try block on, a request gets exactly one
// response and a notification none, even when its handler throws.
std::vector<json> LanguageServer::handle(json message) {
  if (!message.is_object())
    return {error_response(nullptr, InvalidRequest, "a message must be an object")};
  auto method = message.find("method");
  auto id = message.find("id");
  if (method == message.end()) {
    // A client's answer to a request of ours: this server sends none.
    if (id != message.end() && (message.contains("result") || message.contains("error"))) return {};
    return {error_response(id == message.end() ? json() : *id, InvalidRequest, "no method")};
  }
  // A null id or a fraction such as 1.5 is refused here, not taken for a notification. The answer
  // cannot echo it, so its id is null.
  if (id != message.end() && !id->is_number_integer() && !id->is_string()) {
    return {error_response(nullptr, InvalidRequest, "an id must be a number or a string")};
  }
  if (!method->is_string()) {
    return {error_response(id == message.end() ? json() : *id, InvalidRequest,
                           "a method must be a string")};
  }
  // This reference points into message. Moving the params out below leaves the method member
  // alone, so the name stays valid through the call.
  const std::string& name = method->get_ref<const std::string&>();
  json params = json::object();
  if (auto given = message.find("params"); given != message.end()) params = std::move(*given);
  // The order of the catch clauses matters: RequestError and json::exception both derive from
  // std::exception, so the general clause must stay last or their codes would be lost. A key
  // missing from the params makes at() throw a json::exception and is thus answered as
  // InvalidParams.
  try {
    if (id == message.end()) {
      notice(name, params);
      return {};
    }
    // Moved into the list, not copied from an initializer list: a result may be large.
    std::vector<json> replies;
    replies.push_back({{"jsonrpc", "2.0"}, {"id", *id}, {"result", call(name, params)}});
    return replies;
  } catch (const RequestError& error) {
    if (id == message.end()) return {};
    return {error_response(*id, error.code, error.what())};
  } catch (const json::exception& error) {
    if (id == message.end()) return {};
    return {error_response(*id, InvalidParams, error.what())};
  } catch (const std::exception& error) {
    // Out of memory, above all: the request fails, the server goes on.
    if (id == message.end()) return {};
    return {error_response(*id, InternalError, error.what())};
  }
}

// One row per method the server knows, with the capability that initialize advertises
// for it (where in the capabilities, and the value), so that no method is offered
// without its handler.
template <class Handler>
struct LanguageServer::Method {
  std::string_view name;
  Handler handler;
  std::string_view capability;  // a JSON pointer into the capabilities; empty for none
  // What advertise writes at that pointer. Plain true does for a provider without options; a row
  // with an empty pointer leaves the value unused.
  json value = true;
};

// Rows with an empty pointer need no capability of their own or are announced by another row:
// prepareRename by the prepareProvider of rename, the semantic token delta and range by the
// options of the full request. The order of the rows does not matter to the lookup, as the names
// differ.
const LanguageServer::Method<LanguageServer::RequestHandler> LanguageServer::requests[] = {
    {"initialize", &LanguageServer::on_initialize, {}},
    {"shutdown", &LanguageServer::on_shutdown, {}},
    {"textDocument/formatting", &LanguageServer::on_formatting, "/documentFormattingProvider"},
    {"textDocument/codeAction", &LanguageServer::on_code_action, "/codeActionProvider"},
    {"textDocument/documentSymbol", &LanguageServer::on_document_symbol, "/documentSymbolProvider"},
    {"textDocument/hover", &LanguageServer::on_hover, "/hoverProvider"},
    {"textDocument/completion",
     &LanguageServer::on_completion,
     "/completionProvider",
     {{"triggerCharacters", json::array({" ", ","})}}},
    {"textDocument/definition", &LanguageServer::on_definition, "/definitionProvider"},
    {"textDocument/references", &LanguageServer::on_references, "/referencesProvider"},
    {"textDocument/documentHighlight", &LanguageServer::on_document_highlight,
     "/documentHighlightProvider"},
    {"textDocument/prepareRename", &LanguageServer::on_prepare_rename, {}},
    {"textDocument/rename",
     &LanguageServer::on_rename,
     "/renameProvider",
     {{"prepareProvider", true}}},
    {"textDocument/foldingRange", &LanguageServer::on_folding_range, "/foldingRangeProvider"},
    {"textDocument/semanticTokens/full",
     &LanguageServer::on_semantic_tokens,
     "/semanticTokensProvider",
     {{"legend", semantic_tokens_legend()}, {"full", {{"delta", true}}}, {"range", true}}},
    {"textDocument/semanticTokens/full/delta", &LanguageServer::on_semantic_tokens_delta, {}},
    {"textDocument/semanticTokens/range", &LanguageServer::on_semantic_tokens_range, {}},
    {"textDocument/rangeFormatting", &LanguageServer::on_range_formatting,
     "/documentRangeFormattingProvider"},
    {"textDocument/signatureHelp",
     &LanguageServer::on_signature_help,
     "/signatureHelpProvider",
     {{"triggerCharacters", json::array({" "})}}},
    {"textDocument/inlayHint", &LanguageServer::on_inlay_hint, "/inlayHintProvider"},
    {"textDocument/codeLens", &LanguageServer::on_code_lens, "/codeLensProvider", json::object()},
    {"workspace/symbol", &LanguageServer::on_workspace_symbol, "/workspaceSymbolProvider"},
};

// Three rows together build one object, textDocumentSync: open and close both write true at
// openClose, and change writes 2 at change, which gives {"openClose": true, "change": 2}.
const LanguageServer::Method<LanguageServer::NotificationHandler> LanguageServer::notifications[] =
    {
        {"exit", &LanguageServer::on_exit, {}},
        {"textDocument/didOpen", &LanguageServer::on_did_open, "/textDocumentSync/openClose"},
        {"textDocument/didChange", &LanguageServer::on_did_change, "/textDocumentSync/change",
         incremental_sync},
        {"textDocument/didClose", &LanguageServer::on_did_close, "/textDocumentSync/openClose"},
};

namespace {

// Row is deduced because Method is private to LanguageServer and cannot be named out here. The
// result points into the static table, so it stays valid after the call; an unknown name gives
// null.
template <class Row, std::size_t size>
const Row* find_method(const Row (&rows)[size], std::string_view name) {
  auto found = std::find_if(std::begin(rows), std::end(rows),
                            [&](const Row& row) { return row.name == name; });
  return found == std::end(rows) ? nullptr : found;
}

// Indexing with a JSON pointer creates the objects missing on the way, so rows may share a parent
// in either order.
template <class Row, std::size_t size>
void advertise(const Row (&rows)[size], json& capabilities) {
  for (const Row& row : rows) {
    if (!row.capability.empty())
      capabilities[json::json_pointer(std::string(row.capability))] = row.value;
  }
}

}  // namespace

// The state is checked before the name is looked up: ahead of initialize, even an unknown method
// is answered with ServerNotInitialized, not MethodNotFound. Since shutdown passes the same gate,
// shut_down_ is set only once initialized_ is. The initialize request skips the gate and guards
// against a repeat itself.
json LanguageServer::call(const std::string& method, const json& params) {
  if (method != "initialize") {
    if (!initialized_) throw RequestError(ServerNotInitialized, "initialize must come first");
    if (shut_down_) throw RequestError(InvalidRequest, "the server is shut down");
  }
  const auto* found = find_method(requests, method);
  if (!found) throw RequestError(MethodNotFound, "no method " + method);
  return (this->*found->handler)(params);
}

void LanguageServer::notice(const std::string& method, json& params) {
  // Before initialize and after shutdown, notifications other than exit are dropped.
  if (method != "exit" && (!initialized_ || shut_down_)) return;
  // An unknown notification is ignored, as there is no id to send an error to.
  if (const auto* found = find_method(notifications, method)) (this->*found->handler)(params);
}

json LanguageServer::on_initialize(const json& params) {
  if (initialized_) throw RequestError(InvalidRequest, "initialize was sent before");
  // UTF-8 where the client counts that way too: no conversion of characters at all.
  const json encodings =
      params.value("/capabilities/general/positionEncodings"_json_pointer, json::array());
  // Matches the initial value of encoding_, so a client that offers no list, or one without utf-8,
  // is served in UTF-16 units. The choice must agree with encoding_, because later conversions of
  // positions and ranges use that field.
  json chosen = "utf-16";
  for (const json& offered : encodings) {
    if (offered == "utf-8") {
      encoding_ = PositionEncoding::Utf8;
      chosen = "utf-8";
      break;
    }
  }
  // A client that does not mention related information is taken not to support it.
  related_information_ = params.value(
      "/capabilities/textDocument/publishDiagnostics/relatedInformation"_json_pointer, false);
  initialized_ = true;
  json capabilities = {{"positionEncoding", chosen}};
  advertise(requests, capabilities);
  advertise(notifications, capabilities);
  return {{"capabilities", std::move(capabilities)},
          {"serverInfo", {{"name", "tacit-lsp"}, {"version", TACIT_VERSION}}}};
}

// Nothing is torn down here. The flag makes call refuse further requests and notice drop
// everything but exit, and it turns the exit status from 1 to 0; the loop runs on until exit or
// the end of input.
json LanguageServer::on_shutdown(const json&) {
  shut_down_ = true;
  return nullptr;
}

namespace {

// The protocol's edits for the formatter's, those that touch the bytes from `begin` to
// `end`.
json text_edits(const Document& text, const std::vector<LineEdit>& edits, std::size_t begin,
                std::size_t end, PositionEncoding encoding) {
  json changes = json::array();
  for (const LineEdit& edit : edits) {
    // Touching counts as inside: with begin and end both 10, an insertion at 10 is kept, while an
    // edit from 4 to 9 is left out.
    if (edit.end < begin || edit.begin > end) continue;
    changes.push_back(
        {{"range", range_json(text, edit.begin, edit.end, encoding)}, {"newText", edit.text}});
  }
  return changes;
}

}  // namespace

json LanguageServer::on_formatting(const json& params) {
  OpenDocument& open = document(params);
  // The span from 0 to the size takes in the whole text, so the filter drops no edit within it.
  return text_edits(open.document, format_program(open.document.text(), outline(open)), 0,
                    open.document.text().size(), encoding_);
}

json LanguageServer::on_range_formatting(const json& params) {
  OpenDocument& open = document(params);
  auto [begin, end] = byte_range(open.document, params.at("range"));
  // The whole program is formatted even for a part, and the edits are filtered afterwards.
  return text_edits(open.document, format_program(open.document.text(), outline(open)), begin, end,
                    encoding_);
}

// Protocol positions count in units of encoding_, so the same byte has different numbers: right
// after an "é" that starts a line, the character is 1 in UTF-16 and 2 in UTF-8, and both mean byte
// 2 of the line.
std::pair<std::size_t, std::size_t> LanguageServer::byte_range(const Document& text,
                                                               const json& range) const {
  return {text.offset(position_from_json(range.at("start")), encoding_),
          text.offset(position_from_json(range.at("end")), encoding_)};
}

json LanguageServer::on_code_action(const json& params) {
  OpenDocument& open = document(params);
  auto [begin, end] = byte_range(open.document, params.at("range"));
  return check_fixes(open.document, params.at("textDocument").at("uri"), begin, end, encoding_);
}

json LanguageServer::on_signature_help(const json& params) {
  PlaceInDocument at = at_position(params);
  return signature_help(at.program, at.offset);
}

json LanguageServer::on_inlay_hint(const json& params) {
  OpenDocument& open = document(params);
  auto [begin, end] = byte_range(open.document, params.at("range"));
  return inlay_hints(open.document, outline(open), begin, end, encoding_);
}

json LanguageServer::on_code_lens(const json& params) {
  OpenDocument& open = document(params);
  return code_lenses(open.document, outline(open), params.at("textDocument").at("uri"), encoding_);
}

// Searches the open documents alone, in the order of their uris, and builds the outline of any
// that has none yet. A request without a query is treated as an empty one.
json LanguageServer::on_workspace_symbol(const json& params) {
  const std::string query = params.value("query", "");
  json symbols = json::array();
  for (auto& [uri, open] : documents_)
    add_workspace_symbols(symbols, uri, open.document, outline(open), query, encoding_);
  return symbols;
}

json LanguageServer::on_document_symbol(const json& params) {
  OpenDocument& open = document(params);
  return document_symbols(open.document, outline(open), encoding_);
}

// The result holds references to the open document, its outline and the uri inside params. It is
// meant for use within one handler: params must outlive it, and the document must not be edited or
// closed meanwhile.
LanguageServer::PlaceInDocument LanguageServer::at_position(const json& params) {
  OpenDocument& open = document(params);
  return {open.document, outline(open),
          open.document.offset(position_from_json(params.at("position")), encoding_),
          params.at("textDocument").at("uri")};
}

json LanguageServer::on_hover(const json& params) {
  PlaceInDocument at = at_position(params);
  return hover(at.text, at.program, at.offset, encoding_);
}

json LanguageServer::on_completion(const json& params) {
  PlaceInDocument at = at_position(params);
  return completion(at.text, at.program, at.offset, encoding_);
}

namespace {

json location(const json& uri, const Document& text, const TextSpan& span,
              PositionEncoding encoding) {
  return {{"uri", uri}, {"range", range_json(text, span.begin, span.end, encoding)}};
}

}  // namespace

json LanguageServer::on_definition(const json& params) {
  PlaceInDocument at = at_position(params);
  std::optional<TextSpan> made = definition(at.program, name_at(at.program, at.offset));
  // An outline covers one document, so the definition lies under the uri that was asked about. A
  // null result tells the client that there is none.
  return made ? location(at.uri, at.text, *made, encoding_) : json();
}

json LanguageServer::on_references(const json& params) {
  PlaceInDocument at = at_position(params);
  bool with_definitions = params.value("/context/includeDeclaration"_json_pointer, false);
  json locations = json::array();
  for (const TextSpan& span :
       occurrences(at.program, name_at(at.program, at.offset), with_definitions)) {
    locations.push_back(location(at.uri, at.text, span, encoding_));
  }
  return locations;
}

json LanguageServer::on_document_highlight(const json& params) {
  PlaceInDocument at = at_position(params);
  // The protocol's numbers for the kinds of highlight.
  constexpr int read = 2, write = 3;
  json highlights = json::array();
  for (const TextSpan& span : occurrences(at.program, name_at(at.program, at.offset), true)) {
    highlights.push_back({{"range", range_json(at.text, span.begin, span.end, encoding_)},
                          {"kind", span.written ? write : read}});
  }
  return highlights;
}

json LanguageServer::on_prepare_rename(const json& params) {
  PlaceInDocument at = at_position(params);
  NameAt name = name_at(at.program, at.offset);
  // Null tells the client that nothing here can be renamed, before the user types a new name.
  if (!renameable(name)) return nullptr;
  return {{"range", range_json(at.text, name.begin, name.end, encoding_)},
          {"placeholder", name.name}};
}

// Gathers the edits for one document, the one asked about, and changes nothing in it: the client
// applies them and reports them back as changes. A newName that is no string makes get_ref throw,
// which handle answers as InvalidParams.
json LanguageServer::on_rename(const json& params) {
  PlaceInDocument at = at_position(params);
  Rename rename = rename_places(at.program, name_at(at.program, at.offset),
                                params.at("newName").get_ref<const std::string&>());
  if (!rename.refusal.empty()) throw RequestError(RequestFailed, rename.refusal);
  json edits = json::array();
  for (const TextSpan& span : rename.places) {
    edits.push_back({{"range", range_json(at.text, span.begin, span.end, encoding_)},
                     {"newText", params.at("newName")}});
  }
  return {{"changes", {{at.uri.get<std::string>(), std::move(edits)}}}};
}

json LanguageServer::on_folding_range(const json& params) {
  OpenDocument& open = document(params);
  return folding_ranges(open.document, outline(open));
}

// Keeps what it sends as the base for a later delta. The counter is shared by the documents, so no
// two sets have the same id: one document may get "1", another "2", and a delta for the first "3".
json LanguageServer::on_semantic_tokens(const json& params) {
  OpenDocument& open = document(params);
  open.tokens = semantic_tokens(open.document, outline(open), encoding_);
  open.tokens_id = std::to_string(++tokens_sent_);
  return {{"resultId", open.tokens_id}, {"data", open.tokens}};
}

json LanguageServer::on_semantic_tokens_delta(const json& params) {
  OpenDocument& open = document(params);
  // Tokens the server no longer holds: all of them again.
  if (params.at("previousResultId") != open.tokens_id) return on_semantic_tokens(params);
  // The new tokens go into a local first, because the edits are worked out from the old set. The
  // stored set and its id are then replaced together, so that the id keeps naming the tokens the
  // client holds after applying the edits.
  std::vector<std::uint32_t> tokens = semantic_tokens(open.document, outline(open), encoding_);
  json edits = semantic_tokens_edits(open.tokens, tokens);
  open.tokens = std::move(tokens);
  open.tokens_id = std::to_string(++tokens_sent_);
  return {{"resultId", open.tokens_id}, {"edits", std::move(edits)}};
}

json LanguageServer::on_semantic_tokens_range(const json& params) {
  OpenDocument& open = document(params);
  auto [begin, end] = byte_range(open.document, params.at("range"));
  // Tokens of a part are no set the next delta could start from.
  return {{"data", semantic_tokens(open.document, outline(open), encoding_, begin, end)}};
}

void LanguageServer::on_exit(json&) { exited_ = true; }

void LanguageServer::on_did_open(json& params) {
  json& item = params.at("textDocument");
  std::string uri = item.at("uri").get<std::string>();
  // Finds or creates the entry, so opening a uri that is already held replaces its text.
  OpenDocument& open = documents_[uri];
  open.document.assign(std::move(item.at("text").get_ref<std::string&>()));
  // Null when the client gives no version; publish_diagnostics then leaves the field out.
  open.version = item.value("version", json());
  open.outline.reset();
  unchecked_.insert(std::move(uri));
}

void LanguageServer::on_did_change(json& params) {
  OpenDocument& open = document(params);
  // Changes apply in the order given, and a range refers to the text as the changes before it left
  // it. On "abc", inserting "x" at character 0 and then "y" at character 1 gives "xyabc", so they
  // can't be reordered or gathered first.
  for (json& edit : params.at("contentChanges")) {
    std::string& text = edit.at("text").get_ref<std::string&>();
    auto range = edit.find("range");
    if (range == edit.end()) {
      open.document.assign(std::move(text));
    } else {
      // Both ends are found before the text changes.
      std::size_t begin = open.document.offset(position_from_json(range->at("start")), encoding_);
      std::size_t end = open.document.offset(position_from_json(range->at("end")), encoding_);
      open.document.replace(begin, end, text);
    }
  }
  open.version = params.at("textDocument").value("version", json());
  open.outline.reset();
  unchecked_.insert(params.at("textDocument").at("uri").get<std::string>());
}

void LanguageServer::on_did_close(json& params) {
  std::string uri = params.at("textDocument").at("uri").get<std::string>();
  // A uri that was not open has no diagnostics to clear.
  if (documents_.erase(uri) == 0) return;
  // Needed because publish_diagnostics looks up each unchecked uri with at(), which throws for a
  // document that is gone.
  unchecked_.erase(uri);
  closed_.push_back(std::move(uri));
}

// Finds the open document that the params name, or throws a RequestError that handle reports. The
// reference holds until the document is closed: entries of a std::map stay in place when others
// come and go.
LanguageServer::OpenDocument& LanguageServer::document(const json& params) {
  const std::string& uri = params.at("textDocument").at("uri").get_ref<const std::string&>();
  auto found = documents_.find(uri);
  if (found == documents_.end())
    throw RequestError(InvalidParams, "the document is not open: " + uri);
  return found->second;
}

// Built on first use and shared by the requests that follow, until on_did_open or on_did_change
// drops it. The reference must not be kept past that point.
const ProgramOutline& LanguageServer::outline(OpenDocument& open) {
  if (!open.outline) open.outline = outline_program(open.document.text());
  return *open.outline;
}

std::vector<json> LanguageServer::publish_diagnostics() {
  std::vector<json> notifications;
  auto publish = [&](const std::string& uri, json diagnostics, const json& version) {
    json params = {{"uri", uri}, {"diagnostics", std::move(diagnostics)}};
    if (!version.is_null()) params["version"] = version;
    notifications.push_back(
        {{"jsonrpc", "2.0"}, {"method", "textDocument/publishDiagnostics"}, {"params", params}});
  };
  // Closed documents go first: one that was closed and opened again before this call is in both
  // lists, and its empty diagnostics must not arrive after the new ones and wipe them out.
  for (const std::string& uri : closed_) publish(uri, json::array(), nullptr);
  closed_.clear();
  // A set, so a document edited many times since the last call is checked once, in its latest
  // state.
  for (const std::string& uri : unchecked_) {
    const OpenDocument& open = documents_.at(uri);
    try {
      publish(uri, check_diagnostics(open.document, uri, encoding_, related_information_),
              open.version);
    } catch (const std::bad_alloc&) {
      // A text too large to check keeps the diagnostics it had; the next change tries again.
    }
  }
  unchecked_.clear();
  return notifications;
}
