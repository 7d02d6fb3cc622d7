#!/usr/bin/env bash
# Neovim's built-in LSP client against tacit-lsp; skipped (77) where Neovim is missing.
# Usage: neovim_client.sh TACIT-LSP
set -euo pipefail
command -v nvim >/dev/null || { echo "nvim not found: skipped"; exit 77; }
here=$(cd "$(dirname "$0")" && pwd)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
# A clean home: no configuration or state of the user's own.
HOME=$home XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home XDG_STATE_HOME=$home XDG_CACHE_HOME=$home \
  TACIT_LSP=$1 SAMPLE=$here/sample.tac \
  timeout 60 nvim --headless -u NONE -i NONE -n -c "luafile $here/neovim_client.lua"
