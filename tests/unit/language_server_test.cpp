/*
 * Drives a LanguageServer in-process and compares its JSON replies with exact expected values.
 * Fixture tests start from a server that is already initialized and holds one small program, then
 * send requests and notifications through handle(). Tests that need the handshake itself, other
 * client capabilities or framed streams build their own server, and the stream tests go through
 * serve(). Findings do not come back from handle(): publish_diagnostics() has to be asked for them
 * after a document is opened, changed or closed. Positions are zero-based with an exclusive end,
 * while lines named in message texts count from 1.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lsp/language_server.hpp"
#include "protocol/message_stream.hpp"

namespace {

using nlohmann::json;

// The one document the fixture opens. The workspace symbol test spells this value out again inside
// a JSON literal, so the two must change together.
const std::string uri = "file:///p.tac";

const std::string program =
    "func main\n"      // 0
    ". n\n"            // 1
    ".< n\n"           // 2
    ": again\n"        // 3
    "param n\n"        // 4
    "call twice, n\n"  // 5
    "?:= again, n\n"   // 6
    ".> m\n"           // 7
    "endfunc\n"        // 8
    "\n"               // 9
    "func twice\n"     // 10
    ". t\n"            // 11
    "+ t, $0, $0\n"    // 12
    "ret t\n"          // 13
    "endfunc\n";       // 14

// Gives each test a fresh server that has been through initialize and holds program as version 1.
// Tests that want another text call change_to() first.
class Server : public testing::Test {
 protected:
  // The order matters: before initialize the server answers requests with an error and drops
  // notifications, so a didOpen sent first would leave no document to ask about.
  void SetUp() override {
    request("initialize", {{"capabilities", json::object()}});
    notify("textDocument/didOpen",
           {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", program}}}});
  }

  // Turns the list of replies into one value: the reply, or null JSON when there is none. More
  // than one reply fails the test but does not stop it.
  json send(const json& message) {
    std::vector<json> replies = server.handle(message);
    EXPECT_LE(replies.size(), 1u);
    return replies.empty() ? json() : replies.front();
  }
  // Numbers each request anew. SetUp already uses id 1, so the first request in a test body
  // carries id 2.
  json request(const std::string& method, const json& params) {
    return send({{"jsonrpc", "2.0"}, {"id", ++id}, {"method", method}, {"params", params}});
  }
  // A notification must never be answered, not even with an error, so every use of this helper
  // checks that as well.
  void notify(const std::string& method, const json& params) {
    EXPECT_TRUE(send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}}).is_null());
  }
  // Asks about one position in the fixture's document and returns the result alone. extra is taken
  // by value because the document and position are added to it. An error reply has no result
  // member, so it also comes out as null here; to check an error, use request() with error_code().
  json at(const std::string& method, int line, int character, json extra = json::object()) {
    extra["textDocument"] = {{"uri", uri}};
    extra["position"] = {{"line", line}, {"character", character}};
    return request(method, extra)["result"];
  }
  // The open document's whole text replaced.
  void change_to(const std::string& text) {
    // Without a range, a content change replaces the whole text. The version is raised before use,
    // so the first call sends 2, one above the version opened in SetUp.
    notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", ++version}}},
                                      {"contentChanges", {{{"text", text}}}}});
  }
  // Returns the params of the last message waiting to be published, or null when nothing has
  // changed since the last call. Asking takes the findings away, so a test that needs them twice
  // must keep the returned value.
  json diagnostics() {
    std::vector<json> published = server.publish_diagnostics();
    return published.empty() ? json() : published.back()["params"];
  }

  // Declared per test object, and GoogleTest builds a new object for each test, so no document or
  // shutdown state leaks between tests.
  LanguageServer server;
  int id = 0;
  // The version last sent by change_to(). Tests that send didChange by hand and also use
  // change_to() raise this same counter, so that versions keep growing.
  int version = 1;
};

// Vectors, one of them used as a value, and a callee that reads its arguments.
const std::string vectors =
    "func main\n"       // 0
    ".[] buf, 4\n"      // 1
    ". t2\n"            // 2
    "+ t2, buf, 1\n"    // 3
    "[]= buf, 0, t2\n"  // 4
    "param t2\n"        // 5
    "param 7\n"         // 6
    "call sum, t2\n"    // 7
    ".> t2\n"           // 8
    "endfunc\n"         // 9
    "func sum\n"        // 10
    ". s\n"             // 11
    "+ s, $0, $1\n"     // 12
    "?:= done, s\n"     // 13
    "ret s\n"           // 14
    ": done\n"          // 15
    "endfunc\n";        // 16

// A range within one line, with the end exclusive: in ".> m" the m is range(7, 3, 4). Ranges that
// span lines have to be written out.
json range(int line, int from, int to) {
  return {{"start", {{"line", line}, {"character", from}}},
          {"end", {{"line", line}, {"character", to}}}};
}

// Content-Length counts the bytes of the body, not its characters, which is what
// std::string::size() gives even when the body holds bytes that are no UTF-8.
std::string framed(const std::string& body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Gives 0 when the reply is an object without an error. A null reply is no object, so value()
// throws and the test fails instead of reading a missing answer as success.
int error_code(const json& reply) { return reply.value("/error/code"_json_pointer, 0); }

// Walks one server through its whole life, so the calls depend on their order. It takes no fixture
// because the first checks need a server that has not been initialized.
TEST(ServerLifecycle, AnswersInTheOrderTheProtocolSets) {
  LanguageServer server;
  auto send = [&](json message) {
    std::vector<json> replies = server.handle(message);
    return replies.empty() ? json() : replies.front();
  };
  auto call = [&](int id, const std::string& method) {
    return send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", json::object()}});
  };
  // -32002 is the protocol's code for a server not yet initialized. The notification after it is
  // dropped in silence, since there is no id to answer to.
  EXPECT_EQ(error_code(call(1, "textDocument/hover")), -32002);
  EXPECT_TRUE(send({{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"}}).is_null());
  // The full capabilities object is compared, so a new feature has to be added here too. The
  // client offers no position encodings, hence utf-16. Text sync 2 means incremental changes. The
  // order of tokenTypes and tokenModifiers is part of the contract: semantic tokens refer to them
  // by index and by bit.
  EXPECT_EQ(call(2, "initialize")["result"]["capabilities"], json::parse(R"({
    "positionEncoding": "utf-16",
    "textDocumentSync": {"openClose": true, "change": 2},
    "hoverProvider": true,
    "definitionProvider": true,
    "referencesProvider": true,
    "documentSymbolProvider": true,
    "documentFormattingProvider": true,
    "codeActionProvider": true,
    "completionProvider": {"triggerCharacters": [" ", ","]},
    "documentHighlightProvider": true,
    "renameProvider": {"prepareProvider": true},
    "foldingRangeProvider": true,
    "documentRangeFormattingProvider": true,
    "signatureHelpProvider": {"triggerCharacters": [" "]},
    "inlayHintProvider": true,
    "codeLensProvider": {},
    "workspaceSymbolProvider": true,
    "semanticTokensProvider": {
      "full": {"delta": true},
      "range": true,
      "legend": {
        "tokenTypes": ["function", "label", "variable", "parameter", "number", "keyword", "operator"],
        "tokenModifiers": ["declaration", "vector"]
      }
    }
  })"));
  // A second initialize is an invalid request, whereas an unknown method gets its own code,
  // -32601, and an unknown notification gets no answer at all.
  EXPECT_EQ(error_code(call(3, "initialize")), -32600);
  EXPECT_EQ(error_code(call(4, "no/such/method")), -32601);
  EXPECT_TRUE(send({{"jsonrpc", "2.0"}, {"method", "no/such/notification"}}).is_null());
  // The exit status depends on whether shutdown came first: 1 before it, 0 after it. Shutdown
  // alone does not end the server; requests after it are refused, and only the exit notification
  // sets exited().
  EXPECT_EQ(server.exit_status(), 1);
  EXPECT_TRUE(call(5, "shutdown")["result"].is_null());
  EXPECT_EQ(error_code(call(6, "textDocument/hover")), -32600);
  EXPECT_FALSE(server.exited());
  send({{"jsonrpc", "2.0"}, {"method", "exit"}});
  EXPECT_TRUE(server.exited());
  EXPECT_EQ(server.exit_status(), 0);
}

// Separates two kinds of refusal: -32600 for a message that is no valid request, and -32602 for a
// valid request whose params do not fit.
TEST_F(Server, RefusesMessagesThatAreNoRequests) {
  EXPECT_EQ(error_code(send(json::array())), -32600);
  // An id must be a string or a number. The method here is a real one on purpose: had the shutdown
  // been carried out, the later requests would get -32600 for coming after it, not the -32602 they
  // expect.
  EXPECT_EQ(error_code(send({{"id", true}, {"method", "shutdown"}})), -32600);
  EXPECT_EQ(error_code(send({{"id", 1}, {"method", 7}})), -32600);
  EXPECT_EQ(error_code(send({{"id", 1}})), -32600);
  // An answer to a request of the server's own is no request.
  EXPECT_TRUE(send({{"id", 1}, {"result", nullptr}}).is_null());
  EXPECT_EQ(error_code(request("textDocument/hover",
                               {{"textDocument", {{"uri", uri}}}, {"position", "x"}})),
            -32602);
  // A document that was never opened counts as bad params, not as an empty result.
  EXPECT_EQ(error_code(request("textDocument/documentSymbol",
                               {{"textDocument", {{"uri", "file:///other"}}}})),
            -32602);
  EXPECT_EQ(error_code(request("textDocument/documentSymbol", nullptr)), -32602);
}

TEST_F(Server, ServesFramedMessagesAndEndsWithTheExitStatus) {
  // The first body is broken JSON but its length is right, so the reader stays in step and the
  // next message is read whole. The message after exit must get no answer, which is why the
  // replies stop after id 2.
  std::istringstream in(
      "Content-Length: 3\r\n\r\n{x}" +
      framed(
          json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"}, {"params", json::object()}}
              .dump()) +
      framed(json{{"jsonrpc", "2.0"}, {"id", 2}, {"method", "shutdown"}}.dump()) +
      framed(json{{"jsonrpc", "2.0"}, {"method", "exit"}}.dump()) +
      framed(json{{"id", 3}, {"method", "x"}}.dump()));
  std::ostringstream out;
  // A server of its own, because the fixture's has already been initialized and would refuse the
  // initialize in the stream.
  LanguageServer fresh;
  EXPECT_EQ(fresh.serve(in, out), 0);
  std::istringstream replies(out.str());
  MessageReader reader(replies);
  // A body that cannot be parsed still earns a reply, -32700, and does not end the loop in
  // serve().
  EXPECT_EQ(error_code(reader.read().body), -32700);
  EXPECT_EQ(reader.read().body["id"], 1);
  EXPECT_EQ(reader.read().body["id"], 2);
  EXPECT_EQ(reader.read().kind, MessageRead::End);
}

TEST(ServerText, OpensADocumentWhoseTextIsNoUnicodeWithEachBadUnitOneCharacter) {
  // An escaped lone surrogate, as a JavaScript client sends it, and two bytes that are
  // no UTF-8: each stands for one UTF-16 unit, so the names after them keep their places.
  const std::string text = R"(func main\n. a\n= a\ud800, q\n+ a, )"
                           "\xff\xfe"
                           R"(, q\nendfunc\n)";
  std::istringstream in(
      framed(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})") +
      framed(R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":)"
             R"({"uri":"file:///u.tac","version":1,"text":")" +
             text + R"("}}})") +
      framed(R"({"jsonrpc":"2.0","id":2,"method":"textDocument/hover","params":)"
             R"({"textDocument":{"uri":"file:///u.tac"},"position":{"line":3,"character":9}}})") +
      framed(R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})") +
      framed(R"({"jsonrpc":"2.0","method":"exit"})"));
  std::ostringstream out;
  LanguageServer server;
  EXPECT_EQ(server.serve(in, out), 0);
  std::istringstream replies(out.str());
  MessageReader reader(replies);
  json hover, published;
  // serve() writes replies and published findings into the same stream, so they are told apart by
  // id and method. Notifications carry no id and read as 0, which matches no request sent here.
  for (MessageRead got = reader.read(); got.kind != MessageRead::End; got = reader.read()) {
    ASSERT_EQ(got.kind, MessageRead::Message);
    if (got.body.value("id", 0) == 2) hover = got.body["result"];
    if (got.body.value("method", "") == "textDocument/publishDiagnostics")
      published = got.body["params"];
  }
  EXPECT_EQ(hover["range"], range(3, 9, 10));
  ASSERT_EQ(published["diagnostics"].size(), 4u);
  EXPECT_EQ(published["diagnostics"][0]["range"], range(2, 2, 4));
  // The lone surrogate cannot be written as UTF-8, so the message shows U+FFFD, the bytes ef bf
  // bd, in its place. The range still covers the two units 2 to 4.
  EXPECT_NE(published["diagnostics"][0]["message"].get<std::string>().find("'a\xef\xbf\xbd'"),
            std::string::npos);
  EXPECT_EQ(published["diagnostics"][1]["range"], range(2, 6, 7));
  EXPECT_EQ(published["diagnostics"][2]["range"], range(3, 5, 7));
  EXPECT_EQ(published["diagnostics"][3]["range"], range(3, 9, 10));
}

// Follows the findings through the life of a document: opened, edited by ranges, replaced whole,
// and closed.
TEST_F(Server, PublishesTheCheckersFindingsAsYouType) {
  json published = diagnostics();
  EXPECT_EQ(published["uri"], uri);
  EXPECT_EQ(published["version"], 1);
  ASSERT_EQ(published["diagnostics"].size(), 1u);
  EXPECT_EQ(published["diagnostics"][0]["range"], range(7, 3, 4));
  EXPECT_NE(published["diagnostics"][0]["message"].get<std::string>().find("'m'"),
            std::string::npos);
  // Two edits in one change, the second on the text the first left: m becomes n.
  notify(
      "textDocument/didChange",
      {{"textDocument", {{"uri", uri}, {"version", 2}}},
       {"contentChanges",
        {{{"range", range(7, 3, 4)}, {"text", "q"}}, {{"range", range(7, 3, 4)}, {"text", "n"}}}}});
  published = diagnostics();
  EXPECT_EQ(published["version"], 2);
  EXPECT_TRUE(published["diagnostics"].empty());
  // A whole text in place of ranges.
  notify("textDocument/didChange", {{"textDocument", {{"uri", uri}, {"version", 3}}},
                                    {"contentChanges", {{{"text", "func main\n:= x\n"}}}}});
  EXPECT_EQ(diagnostics()["diagnostics"].size(), 2u);  // no end line, so no main
  // The call just before took the findings and nothing has changed since, so there is nothing to
  // publish.
  EXPECT_TRUE(diagnostics().is_null());
  notify("textDocument/didClose", {{"textDocument", {{"uri", uri}}}});
  EXPECT_TRUE(diagnostics()["diagnostics"].empty());
}

TEST(ServerDiagnostics, GivesNotesAsRelatedInformationWhereTheClientShowsIt) {
  const std::string text = "func main\nendfunc\n\nfunc main\nendfunc\n";
  // A new server for each round, because the client states its capabilities in initialize and that
  // is accepted once per server.
  for (bool shown : {true, false}) {
    LanguageServer server;
    server.handle(
        {{"jsonrpc", "2.0"},
         {"id", 1},
         {"method", "initialize"},
         {"params",
          {{"capabilities",
            {{"textDocument", {{"publishDiagnostics", {{"relatedInformation", shown}}}}}}}}}});
    server.handle({{"jsonrpc", "2.0"},
                   {"method", "textDocument/didOpen"},
                   {"params", {{"textDocument", {{"uri", uri}, {"version", 1}, {"text", text}}}}}});
    json diagnostic = server.publish_diagnostics().at(0)["params"]["diagnostics"].at(0);
    EXPECT_EQ(diagnostic["range"], range(3, 0, 9));
    EXPECT_EQ(diagnostic["code"], "duplicate-function");
    const std::string message = diagnostic["message"];
    if (shown) {
      EXPECT_EQ(diagnostic["relatedInformation"],
                json::array({{{"location", {{"uri", uri}, {"range", range(0, 0, 9)}}},
                              {"message", "the first function named main is here"}}}));
      EXPECT_EQ(message.find('\n'), std::string::npos);
    } else {
      EXPECT_FALSE(diagnostic.contains("relatedInformation"));
      EXPECT_NE(message.find("\nline 1: the first function named main is here"), std::string::npos);
    }
  }
}

TEST_F(Server, FindsDefinitionsAndReferencesOfFunctionsAndLabels) {
  auto location = [](int line, int from, int to) {
    return json{{"uri", uri}, {"range", range(line, from, to)}};
  };
  EXPECT_EQ(at("textDocument/definition", 5, 7), location(10, 5, 10));   // the call's callee
  EXPECT_EQ(at("textDocument/definition", 10, 6), location(10, 5, 10));  // the header itself
  EXPECT_EQ(at("textDocument/definition", 6, 5), location(3, 2, 7));     // a jump's label
  EXPECT_EQ(at("textDocument/definition", 12, 2), location(11, 2, 3));   // a scalar's declaration
  EXPECT_TRUE(at("textDocument/definition", 12, 6).is_null());  // $0 is declared by no statement
  EXPECT_TRUE(at("textDocument/definition", 7, 3).is_null());   // nor is m
  EXPECT_EQ(at("textDocument/references", 6, 6, {{"context", {{"includeDeclaration", true}}}}),
            json::array({location(3, 2, 7), location(6, 4, 9)}));
  EXPECT_EQ(at("textDocument/references", 10, 5, {{"context", {{"includeDeclaration", false}}}}),
            json::array({location(5, 5, 10)}));
  EXPECT_EQ(
      at("textDocument/references", 1, 2, {{"context", {{"includeDeclaration", true}}}}).size(),
      5u);
}

TEST_F(Server, HoversWithWhatAStatementDoesAndWhereANameIsMade) {
  auto text = [&](int line, int character) {
    json result = at("textDocument/hover", line, character);
    return result.is_null() ? std::string() : result["contents"]["value"].get<std::string>();
  };
  // On the mnemonic, hover gives the general form first and then the sentence filled in with this
  // statement's own operands.
  EXPECT_EQ(text(12, 0),
            "```\n+ d, a, b\n```\n`t` receives `$0` plus `$0`, wrapping around on overflow.");
  EXPECT_EQ(text(5, 6), "function `twice`, declared at line 11");
  EXPECT_EQ(text(6, 4), "label `again`, at line 4 in function `main`");
  EXPECT_EQ(text(2, 3), "scalar `n`, declared at line 2 in function `main`");
  EXPECT_EQ(text(7, 3), "scalar `m`: never declared in function `main`");
  EXPECT_EQ(text(12, 6), "scalar `$0`: argument 0 of the call");
  EXPECT_EQ(text(9, 0), "");
}

// A name in a value position may belong to a vector although only a number or a scalar is allowed
// there. Hover, definition and references must then all speak of the vector, as the finding does.
TEST_F(Server, SaysOfANameWhatTheCheckerSays) {
  change_to(vectors);
  json published = diagnostics()["diagnostics"];
  ASSERT_EQ(published.size(), 2u);  // and sum can end without a value
  EXPECT_EQ(published[0]["range"], range(3, 6, 9));
  EXPECT_EQ(published[0]["code"], "vector-as-value");
  EXPECT_EQ(at("textDocument/hover", 3, 7)["contents"]["value"],
            "vector `buf`, declared at line 2 in function `main`; a vector where a value must be "
            "a number or a scalar");
  EXPECT_EQ(at("textDocument/definition", 3, 7), json({{"uri", uri}, {"range", range(1, 4, 7)}}));
  EXPECT_EQ(at("textDocument/references", 3, 7, {{"context", {{"includeDeclaration", true}}}}),
            json::array({{{"uri", uri}, {"range", range(1, 4, 7)}},
                         {{"uri", uri}, {"range", range(3, 6, 9)}},
                         {{"uri", uri}, {"range", range(4, 4, 7)}}}));
  // A destination names a scalar to make, never the vector.
  change_to("func main\n.[] v, 2\n= v, 1\nendfunc\n");
  EXPECT_EQ(at("textDocument/hover", 2, 2)["contents"]["value"],
            "scalar `v`: never declared in function `main`");
  EXPECT_TRUE(at("textDocument/definition", 2, 2).is_null());
}

// Over the programs of planted faults: on the word of each finding about a name, hover
// says what the finding says it is, on the same word.
TEST(ServerAgreement, HoverSortsEveryFaultyNameAsTheCheckerDoes) {
  std::size_t asked = 0;
  // TACIT_CHECK_BUGS has to name an existing directory, since the iterator throws otherwise. Each
  // .tac file in it must have something published after opening, because the findings are fetched
  // with at(0).
  for (const auto& entry : std::filesystem::directory_iterator(TACIT_CHECK_BUGS)) {
    if (entry.path().extension() != ".tac") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Binary mode keeps the bytes as they are, line endings included, so positions refer to the
    // same text the file holds.
    std::ifstream file(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    const std::string file_uri = "file://" + entry.path().string();
    LanguageServer server;
    // at(0) throws if the server gave no reply. The lambda returns a copy of the result, not a
    // reference into the temporary list of replies. The fixed id is enough because each request is
    // answered before the next is sent.
    auto request = [&](const std::string& method, const json& params) {
      return server.handle({{"jsonrpc", "2.0"}, {"id", 1}, {"method", method}, {"params", params}})
          .at(0)["result"];
    };
    request("initialize", json::object());
    server.handle(
        {{"jsonrpc", "2.0"},
         {"method", "textDocument/didOpen"},
         {"params", {{"textDocument", {{"uri", file_uri}, {"version", 1}, {"text", text}}}}}});
    const json published = server.publish_diagnostics().at(0)["params"]["diagnostics"];
    for (const json& diagnostic : published) {
      const std::string code = diagnostic.value("code", "");
      const std::string message = diagnostic["message"];
      std::string expected;
      // The order of the branches matters. A vector used without a declaration has the same code
      // as a scalar, and only the message tells them apart, so this case must be tested before the
      // plain undeclared one below.
      if (code == "vector-as-value" ||
          ((code == "undeclared" || code == "maybe-undeclared") && message.starts_with("vector"))) {
        expected = "vector `";
      } else if (code == "unbound-parameter" || code == "maybe-unbound-parameter") {
        expected = "scalar `$";
      } else if (code == "undeclared" || code == "maybe-undeclared") {
        expected = "scalar `";
      } else {
        // Findings that are not about the kind of a name have no counterpart in hover and are
        // passed over.
        continue;
      }
      ++asked;
      const json at = {{"textDocument", {{"uri", file_uri}}},
                       {"position", diagnostic["range"]["start"]}};
      // The start of the finding's range is the first character of the faulty name, so hover asked
      // there must answer for the same word and return the same range.
      json hover = request("textDocument/hover", at);
      ASSERT_TRUE(hover.is_object()) << message;
      EXPECT_EQ(hover["range"], diagnostic["range"]) << message;
      EXPECT_TRUE(hover["contents"]["value"].get<std::string>().starts_with(expected))
          << message << " / " << hover["contents"]["value"];
      // Here the vector does exist and is merely used wrongly, so there must be a declaration to
      // go to. An undeclared name gives no such promise.
      if (code == "vector-as-value") {
        EXPECT_FALSE(request("textDocument/definition", at).is_null());
      }
    }
  }
  // Keeps the test from passing without checking anything, for example when the directory holds no
  // .tac file or the codes have been renamed.
  EXPECT_GT(asked, 0u);
}

TEST_F(Server, RenamesWhatTheBlockLetsARenameKeepItsMeaning) {
  change_to(vectors);
  // One rename and what must come of it. The refusal text decides which is checked: when it is
  // empty, the edits must equal places, even if places is empty too, as for a name renamed to
  // itself.
  struct Case {
    int line, character;
    std::string new_name;
    std::vector<json> places;  // none: refused
    std::string refusal;
  };
  // The server only returns edits and does not apply them, so every case starts from the same
  // vectors text. Scalars belong to their function: s in sum may become t2 although main has a t2,
  // but t2 in main may not become buf, because main has a vector of that name.
  const Case cases[] = {
      {3, 7, "data", {range(1, 4, 7), range(3, 6, 9), range(4, 4, 7)}, ""},
      {2,
       2,
       "x",
       {range(2, 2, 4), range(3, 2, 4), range(4, 12, 14), range(5, 6, 8), range(7, 10, 12),
        range(8, 3, 5)},
       ""},
      {7, 6, "total", {range(7, 5, 8), range(10, 5, 8)}, ""},
      {13, 5, "end", {range(13, 4, 8), range(15, 2, 6)}, ""},
      {11, 2, "t2", {range(11, 2, 3), range(12, 2, 3), range(13, 10, 11), range(14, 4, 5)}, ""},
      {2, 2, "buf", {}, "a vector 'buf' exists in function main"},
      {7, 6, "main", {}, "a function 'main' exists"},
      {15, 3, "done", {}, ""},  // its own name: nothing to change
      {2, 2, "a b", {}, "'a b' holds a blank or a comma, which would end the name"},
      {11, 2, "12", {}, "'12' would be read as a number"},
      {11, 2, "$2", {}, "'$2' would name an argument of the call"},
      {12, 6, "n", {}, "only a function, a label, a scalar or a vector can be renamed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.new_name);
    json reply = request("textDocument/rename",
                         {{"textDocument", {{"uri", uri}}},
                          {"position", {{"line", c.line}, {"character", c.character}}},
                          {"newName", c.new_name}});
    // -32803 is the protocol's code for a request that is valid but cannot be carried out, and its
    // message is what the user gets to read.
    if (!c.refusal.empty()) {
      EXPECT_EQ(error_code(reply), -32803);
      EXPECT_EQ(reply["error"]["message"], c.refusal);
      continue;
    }
    json expected = json::array();
    for (const json& place : c.places)
      expected.push_back({{"range", place}, {"newText", c.new_name}});
    EXPECT_EQ(reply["result"]["changes"][uri], expected);
  }
  // The cursor is in the middle of buf; the answer covers the whole word and offers the old name
  // as the text to edit. Where a rename would be refused for every new name, the answer is null.
  EXPECT_EQ(at("textDocument/prepareRename", 3, 8),
            json({{"range", range(3, 6, 9)}, {"placeholder", "buf"}}));
  EXPECT_TRUE(at("textDocument/prepareRename", 12, 6).is_null());  // $0
  EXPECT_TRUE(at("textDocument/prepareRename", 3, 0).is_null());   // the mnemonic
}

TEST_F(Server, HighlightsReadsAndWritesAndFoldsFunctions) {
  change_to(vectors);
  // The protocol's numbers for the kinds of highlight. A declaration counts as a write, and so
  // does the scalar after a call's callee, since it receives the result; a scalar stored into a
  // vector is read.
  constexpr int read = 2, write = 3;
  auto highlight = [](json place, int kind) { return json{{"range", place}, {"kind", kind}}; };
  EXPECT_EQ(at("textDocument/documentHighlight", 3, 3),
            json::array({highlight(range(2, 2, 4), write), highlight(range(3, 2, 4), write),
                         highlight(range(4, 12, 14), read), highlight(range(5, 6, 8), read),
                         highlight(range(7, 10, 12), write), highlight(range(8, 3, 5), read)}));
  // A fold runs from the header to the endfunc line, both included.
  EXPECT_EQ(request("textDocument/foldingRange", {{"textDocument", {{"uri", uri}}}})["result"],
            json::parse(R"([{"startLine": 0, "endLine": 9, "kind": "region"},
                            {"startLine": 10, "endLine": 16, "kind": "region"}])"));
}

// Decodes the packed tokens back into words and names, so that a failure shows which word was
// marked wrongly.
TEST_F(Server, MarksEachWordForThemesToColour) {
  const std::string text =
      "func main\n.[] v, 2\n. x\n+ x, v, 1\n: top\n?:= top, 0\nparam x\ncall f, x\nendfunc\n"
      "func f\nret $0\nendfunc\n";
  change_to(text);
  std::vector<std::string> lines;
  // Relies on the text ending in a newline. Without one, find() gives npos, end + 1 wraps round to
  // 0 and the loop starts over for ever.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // Must keep the order of the legend announced in initialize, since a token names its type by
  // index.
  const std::vector<std::string> types = {"function", "label",   "variable", "parameter",
                                          "number",   "keyword", "operator"};
  json full =
      request("textDocument/semanticTokens/full", {{"textDocument", {{"uri", uri}}}})["result"];
  json data = full["data"];
  ASSERT_EQ(data.size() % 5, 0u);
  std::vector<std::string> marked;
  std::size_t line = 0, character = 0;
  // Each token is five numbers: lines since the last token, characters, length, type and modifier
  // bits. The characters count from the last token only on the same line, and from the line's
  // start after a line change: the x in ". x" comes as 0, 2 after its keyword, while the "+" below
  // comes as 1, 0.
  for (std::size_t i = 0; i < data.size(); i += 5) {
    std::size_t line_delta = data[i], character_delta = data[i + 1];
    character = line_delta == 0 ? character + character_delta : character_delta;
    line += line_delta;
    std::string word =
        lines[line].substr(character, data[i + 2]) + " " + types[data[i + 3].get<std::size_t>()];
    unsigned modifiers = data[i + 4];
    if (modifiers & 1) word += ".declaration";
    if (modifiers & 2) word += ".vector";
    marked.push_back(word);
  }
  EXPECT_EQ(marked, (std::vector<std::string>{"func keyword",
                                              "main function.declaration",
                                              ".[] keyword",
                                              "v variable.declaration.vector",
                                              "2 number",
                                              ". keyword",
                                              "x variable.declaration",
                                              "+ operator",
                                              "x variable",
                                              "v variable.vector",
                                              "1 number",
                                              ": keyword",
                                              "top label.declaration",
                                              "?:= keyword",
                                              "top label",
                                              "0 number",
                                              "param keyword",
                                              "x variable",
                                              "call keyword",
                                              "f function",
                                              "x variable",
                                              "endfunc keyword",
                                              "func keyword",
                                              "f function.declaration",
                                              "ret keyword",
                                              "$0 parameter",
                                              "endfunc keyword"}));
  // After an edit only the numbers that change: the 1 of "+ x, v, 1" becomes a scalar.
  notify("textDocument/didChange",
         {{"textDocument", {{"uri", uri}, {"version", ++version}}},
          {"contentChanges", {{{"range", range(3, 8, 9)}, {"text", "x"}}}}});
  auto delta = [&](const json& previous) {
    return request("textDocument/semanticTokens/full/delta",
                   {{"textDocument", {{"uri", uri}}}, {"previousResultId", previous}})["result"];
  };
  json changed = delta(full["resultId"]);
  EXPECT_NE(changed["resultId"], full["resultId"]);
  // The edited word is token 10, counted from 0, so its numbers start at 50 and its type is at 53.
  // It changes from 4, number, to 2, variable; length and position stay the same, so one number is
  // enough.
  EXPECT_EQ(changed["edits"], json::parse(R"([{"start": 53, "deleteCount": 1, "data": [2]}])"));
  EXPECT_EQ(delta(changed["resultId"])["edits"], json::array());
  // Tokens the server no longer holds come whole.
  EXPECT_EQ(delta(full["resultId"])["data"].size(), data.size());
  // Those of the lines an editor shows: ": top" and "?:= top, 0", the first from line 0.
  const json shown = {{"start", {{"line", 4}, {"character", 0}}},
                      {"end", {{"line", 5}, {"character", 11}}}};
  json part = request("textDocument/semanticTokens/range",
                      {{"textDocument", {{"uri", uri}}}, {"range", shown}})["result"];
  EXPECT_FALSE(part.contains("resultId"));
  EXPECT_EQ(part["data"], json::parse("[4,0,1,5,0, 0,2,3,1,1, 1,0,3,5,0, 0,4,3,1,0, 0,5,1,4,0]"));
}

TEST_F(Server, HelpsWithTheArgumentsOfACall) {
  change_to(vectors);
  const std::string sum = "sum($0, $1)";
  const std::string reads = "reads $0, $1; can end without a value";
  json on_call = at("textDocument/signatureHelp", 7, 2);
  EXPECT_EQ(on_call["signatures"][0]["label"], sum);
  EXPECT_EQ(on_call["signatures"][0]["documentation"], reads);
  // Each pair is an offset range into the label with the end exclusive: in "sum($0, $1)" the $0
  // takes 4 to 6 and the $1 takes 8 to 10. On the call line itself no argument is being written,
  // so activeParameter is absent.
  EXPECT_EQ(on_call["signatures"][0]["parameters"],
            json::parse(R"([{"label": [4, 6]}, {"label": [8, 10]}])"));
  EXPECT_FALSE(on_call.contains("activeParameter"));
  EXPECT_EQ(at("textDocument/signatureHelp", 5, 1)["activeParameter"], 0);
  EXPECT_EQ(at("textDocument/signatureHelp", 6, 7)["activeParameter"], 1);
  EXPECT_TRUE(at("textDocument/signatureHelp", 8, 1).is_null());

  struct Case {
    std::string text;
    std::vector<json> hints;  // position and label
  };
  // A hint stands at character 6, just after "param " and before the value. In the second case
  // only param 2 gets one, as $0. In the third a ret stands between the param and the call, so
  // there are no hints.
  const Case cases[] = {
      {vectors, {{{"line", 5}, {"character", 6}}, {{"line", 6}, {"character", 6}}}},
      // A label between the params and the call: paths decide what each binds.
      {"func main\nparam 1\n: l\nparam 2\ncall f\nendfunc\nfunc f\nret $0\nendfunc\n",
       {{{"line", 3}, {"character", 6}}}},
      {"func main\nparam 1\nret\ncall f\nendfunc\nfunc f\nendfunc\n", {}},
  };
  for (const Case& c : cases) {
    change_to(c.text);
    json hints = request("textDocument/inlayHint",
                         {{"textDocument", {{"uri", uri}}},
                          {"range",
                           {{"start", {{"line", 0}, {"character", 0}}},
                            {"end", {{"line", 20}, {"character", 0}}}}}})["result"];
    ASSERT_EQ(hints.size(), c.hints.size()) << c.text;
    // The label follows from the index of the hint, $0 for the first and $1 for the second, so a
    // case here can expect two hints at most. Kind 2 is the protocol's number for a parameter
    // hint.
    for (std::size_t k = 0; k < hints.size(); ++k) {
      EXPECT_EQ(hints[k]["position"], c.hints[k]);
      EXPECT_EQ(hints[k]["label"], std::string(k == 0 ? "$0:" : "$1:"));
      EXPECT_EQ(hints[k]["kind"], 2);
    }
  }
}

TEST_F(Server, OffersToRunMainAndFindsNamesAcrossTheOpenFiles) {
  change_to(vectors);
  json lenses = request("textDocument/codeLens", {{"textDocument", {{"uri", uri}}}})["result"];
  // Two functions but two lenses in all: both belong to main, one to run it and one to debug it,
  // and sum gets none.
  ASSERT_EQ(lenses.size(), 2u);
  EXPECT_EQ(lenses[0]["range"], range(0, 0, 9));
  EXPECT_EQ(lenses[0]["command"],
            json({{"title", "Run"}, {"command", "tacit.run"}, {"arguments", {uri}}}));
  EXPECT_EQ(lenses[1]["command"]["command"], "tacit.debug");
  const std::string other = "file:///q.tac";
  notify("textDocument/didOpen",
         {{"textDocument", {{"uri", other}, {"version", 1}, {"text", "func solo\nendfunc\n"}}}});
  // The query matches inside a name: "o" finds done and solo, but neither main nor sum. Kind 12 is
  // the protocol's function and 20 its key, used here for labels, which also name the function
  // they stand in.
  json symbols = request("workspace/symbol", {{"query", "o"}})["result"];
  EXPECT_EQ(symbols, json::parse(R"([
    {"name": "done", "kind": 20, "containerName": "sum",
     "location": {"uri": "file:///p.tac", "range": {"start": {"line": 15, "character": 2},
                                                     "end": {"line": 15, "character": 6}}}},
    {"name": "solo", "kind": 12,
     "location": {"uri": "file:///q.tac", "range": {"start": {"line": 0, "character": 5},
                                                     "end": {"line": 0, "character": 9}}}}
  ])"));
}

TEST_F(Server, FormatsTheLinesOfARange) {
  change_to("func main\n.  x\n.<   x\n.>   x\nendfunc\n");
  json edits = request("textDocument/rangeFormatting",
                       {{"textDocument", {{"uri", uri}}}, {"range", range(2, 1, 2)}})["result"];
  EXPECT_EQ(edits, json::array({{{"range", range(2, 0, 6)}, {"newText", ".< x"}}}));
}

TEST_F(Server, ListsFunctionsWithTheirLabels) {
  json symbols =
      request("textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}})["result"];
  ASSERT_EQ(symbols.size(), 2u);
  EXPECT_EQ(symbols[0]["name"], "main");
  EXPECT_EQ(symbols[0]["range"], json({{"start", {{"line", 0}, {"character", 0}}},
                                       {"end", {{"line", 8}, {"character", 7}}}}));
  EXPECT_EQ(symbols[0]["selectionRange"], range(0, 5, 9));
  ASSERT_EQ(symbols[0]["children"].size(), 1u);
  EXPECT_EQ(symbols[0]["children"][0]["name"], "again");
  EXPECT_EQ(symbols[1]["name"], "twice");
  EXPECT_TRUE(symbols[1]["children"].empty());
}

TEST_F(Server, CompletesMnemonicsLabelsAndFunctions) {
  auto labels = [&](int line, int character) {
    std::vector<std::string> names;
    // The reply is kept in a variable because operator[] returns a reference into it. Looping
    // straight over at(...)["items"] would, before C++23, run on a temporary that is already
    // destroyed.
    json result = at("textDocument/completion", line, character);
    for (const json& item : result["items"]) names.push_back(item["label"]);
    return names;
  };
  // The offer depends on where the cursor stands: mnemonics in the first word inside a function,
  // labels in a jump's target, functions after call, and only func between functions.
  std::vector<std::string> mnemonics = labels(2, 1);
  EXPECT_EQ(mnemonics.size(), 30u);  // the 29 mnemonics and endfunc
  EXPECT_EQ(labels(6, 6), std::vector<std::string>{"again"});
  EXPECT_EQ(labels(5, 5), (std::vector<std::string>{"main", "twice"}));
  EXPECT_EQ(labels(9, 0), std::vector<std::string>{"func"});
  // What an item replaces: the word written so far.
  json item = at("textDocument/completion", 5, 7)["items"][0];
  // The cursor stands after "tw" in twice, so the range ends there at 7 and not at the word's end
  // at 10.
  EXPECT_EQ(item["textEdit"]["range"], range(5, 5, 7));
}

TEST_F(Server, OffersTheCheckersFixes) {
  // Turns "param n" into "parm n", a misspelt mnemonic for which the checker has a fix to offer.
  notify("textDocument/didChange",
         {{"textDocument", {{"uri", uri}, {"version", 2}}},
          {"contentChanges", {{{"range", range(4, 0, 5)}, {"text", "parm"}}}}});
  json actions =
      request("textDocument/codeAction", {{"textDocument", {{"uri", uri}}},
                                          {"range", range(4, 1, 1)},
                                          {"context", {{"diagnostics", json::array()}}}})["result"];
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0]["kind"], "quickfix");
  EXPECT_EQ(actions[0]["edit"]["changes"][uri],
            json::array({{{"range", range(4, 0, 4)}, {"newText", "param"}}}));
  EXPECT_TRUE(request("textDocument/codeAction",
                      {{"textDocument", {{"uri", uri}}}, {"range", range(2, 0, 1)}})["result"]
                  .empty());
}

TEST_F(Server, NegotiatesUtf8Positions) {
  // The encoding is settled in initialize, which the fixture's server has already been through, so
  // this needs a new one. utf-8 is chosen although the client lists it second.
  LanguageServer utf8;
  json reply = utf8.handle(
      {{"jsonrpc", "2.0"},
       {"id", 1},
       {"method", "initialize"},
       {"params",
        {{"capabilities", {{"general", {{"positionEncodings", {"utf-16", "utf-8"}}}}}}}}})[0];
  EXPECT_EQ(reply["result"]["capabilities"]["positionEncoding"], "utf-8");
}

}  // namespace
