-- Attaches Neovim's own LSP client to tacit-lsp on the sample file and checks what comes
-- back: the diagnostics, the definition of the called function, the document symbols, the
-- semantic tokens, and a rename applied by the client to the buffer.
-- Fails with a message and exit status 1; TACIT_LSP and SAMPLE name the server and file.
local function fail(message)
  io.stderr:write('neovim_client: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

vim.cmd('edit ' .. vim.fn.fnameescape(os.getenv('SAMPLE')))
local buffer = vim.api.nvim_get_current_buf()
local client = vim.lsp.start_client({
  name = 'tacit-lsp',
  cmd = { os.getenv('TACIT_LSP') },
  root_dir = vim.fn.fnamemodify(os.getenv('SAMPLE'), ':h'),
})
if not client then fail('the server did not start') end
vim.lsp.buf_attach_client(buffer, client)

if not vim.wait(10000, function() return #vim.diagnostic.get(buffer) > 0 end, 20) then
  fail('no diagnostics arrived')
end
local diagnostics = vim.diagnostic.get(buffer)
if #diagnostics ~= 1 or diagnostics[1].lnum ~= 5 or not diagnostics[1].message:find("'total'", 1, true) then
  fail('unexpected diagnostics: ' .. vim.inspect(diagnostics))
end

local function ask(method, params)
  local replies, err = vim.lsp.buf_request_sync(buffer, method, params, 10000)
  if not replies or not replies[client] or replies[client].err then
    fail(method .. ' failed: ' .. vim.inspect(err or replies))
  end
  return replies[client].result
end

-- "call square, n": the definition of square is its header, line 9, column 5.
local definition = ask('textDocument/definition', {
  textDocument = vim.lsp.util.make_text_document_params(buffer),
  position = { line = 4, character = 6 },
})
local target = definition[1] or definition
if target.range.start.line ~= 8 or target.range.start.character ~= 5 then
  fail('unexpected definition: ' .. vim.inspect(definition))
end

local symbols = ask('textDocument/documentSymbol', { textDocument = vim.lsp.util.make_text_document_params(buffer) })
local names = {}
for _, symbol in ipairs(symbols) do
  local children = {}
  for _, child in ipairs(symbol.children or {}) do table.insert(children, child.name) end
  table.insert(names, symbol.name .. '(' .. table.concat(children, ',') .. ')')
end
if table.concat(names, ' ') ~= 'main() square(done)' then fail('unexpected symbols: ' .. vim.inspect(names)) end

-- The first words, by the legend the server gave: "func" a keyword, "main" a function.
local legend = vim.lsp.get_client_by_id(client).server_capabilities.semanticTokensProvider.legend
local tokens = ask('textDocument/semanticTokens/full', { textDocument = vim.lsp.util.make_text_document_params(buffer) })
local data = tokens.data
if #data % 5 ~= 0 or legend.tokenTypes[data[4] + 1] ~= 'keyword' or legend.tokenTypes[data[9] + 1] ~= 'function' then
  fail('unexpected semantic tokens: ' .. vim.inspect({ legend = legend, data = data }))
end

-- n of ". n" renamed, as the client applies the edit to the buffer.
local edit = ask('textDocument/rename', {
  textDocument = vim.lsp.util.make_text_document_params(buffer),
  position = { line = 1, character = 2 },
  newName = 'count',
})
vim.lsp.util.apply_workspace_edit(edit, 'utf-16')
local lines = table.concat(vim.api.nvim_buf_get_lines(buffer, 1, 5, false), '|')
if lines ~= '. count|.< count|param count|call square, count' then fail('unexpected rename: ' .. lines) end

vim.lsp.stop_client(client)
io.stdout:write('neovim_client: diagnostics, definition, symbols, tokens and rename as expected\n')
vim.cmd('qall!')
