#!/usr/bin/env python3
"""Peak memory of tacit-lsp for one large document: a program of about MB megabytes
(default 50) of short statements is opened, the server is left to publish its diagnostics,
then, with --hover, asked for a hover (which builds its outline of the text) and checks the
text again after an edit, then shut down. Prints the document's size, the server's peak
resident set and their ratio.

Usage: memory.py TACIT-LSP [MB] [--hover]
"""
import json
import resource
import subprocess
import sys


def program(megabytes):
    parts, size, f = [], 0, 0
    while size < megabytes * 1e6:
        text = "func f%d\n. i\n. n\n. t\n.[] v, 16\n= n, $0\n" % f
        for k in range(10):
            text += ": l%d\n+ i, i, 1\n< t, i, n\n[]= v, 1, i\n" % k
        text += "?:= l0, t\nparam i\ncall f0, t\n.> t\nret t\nendfunc\n\n"
        parts.append(text)
        size += len(text)
        f += 1
    parts.append("func main\n. r\nparam 3\ncall f0, r\n.> r\nendfunc\n")
    return "".join(parts)


def main():
    server, args = sys.argv[1], sys.argv[2:]
    hover = "--hover" in args
    numbers = [a for a in args if a != "--hover"]
    text = program(float(numbers[0]) if numbers else 50)
    uri = "file:///big.tac"
    child = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def send(message):
        body = json.dumps(message).encode()
        child.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        child.stdin.flush()

    def receive():
        length = 0
        while True:
            line = child.stdout.readline()
            if line in (b"\r\n", b""):
                break
            if line.lower().startswith(b"content-length:"):
                length = int(line.split(b":")[1])
        return json.loads(child.stdout.read(length))

    def diagnostics():
        # Waiting for them keeps the next message from arriving while the server checks.
        while receive().get("method") != "textDocument/publishDiagnostics":
            pass

    send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
    send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
          "params": {"textDocument": {"uri": uri, "version": 1, "text": text}}})
    diagnostics()
    if hover:
        where = {"textDocument": {"uri": uri}, "position": {"line": 7, "character": 1}}
        send({"jsonrpc": "2.0", "id": 2, "method": "textDocument/hover", "params": where})
        send({"jsonrpc": "2.0", "method": "textDocument/didChange",
              "params": {"textDocument": {"uri": uri, "version": 2},
                         "contentChanges": [{"range": {"start": {"line": 7, "character": 2},
                                                       "end": {"line": 7, "character": 3}},
                                             "text": "i"}]}})
        send({"jsonrpc": "2.0", "id": 3, "method": "textDocument/hover", "params": where})
        diagnostics()
    send({"jsonrpc": "2.0", "id": 4, "method": "shutdown"})
    send({"jsonrpc": "2.0", "method": "exit"})
    child.stdin.close()
    child.stdout.read()
    child.wait()
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
    print("document %.1f MB, peak resident %.0f MB, %.1f times the document"
          % (len(text) / 1e6, peak / 1e6, peak / len(text)))


main()
