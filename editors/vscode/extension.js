// Starts the language server for .tac files and runs the debug adapter for launches of type
// tacit. Both are programs on the PATH unless the settings name others.
'use strict';
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');

let client;

function setting(name) {
  return vscode.workspace.getConfiguration('tacit').get(name);
}

// F5 on a program without a launch.json runs the program in the active editor.
const launchWithoutConfiguration = {
  resolveDebugConfiguration(folder, configuration) {
    if (configuration.type || configuration.request || configuration.name) return configuration;
    const editor = vscode.window.activeTextEditor;
    if (!editor || editor.document.languageId !== 'tacit') return configuration;
    return { type: 'tacit', request: 'launch', name: 'Run the program', program: '${file}' };
  },
};

// The language server's code lens above main: run the program, or run it under the debugger.
function launchProgram(uri, noDebug) {
  const program = vscode.Uri.parse(uri).fsPath;
  const configuration = { type: 'tacit', request: 'launch', name: 'Run the program', program };
  return vscode.debug.startDebugging(undefined, configuration, { noDebug });
}

function activate(context) {
  client = new LanguageClient(
    'tacit',
    'tacit language server',
    { command: setting('languageServer.path'), transport: TransportKind.stdio },
    { documentSelector: [{ language: 'tacit' }] },
  );
  client.start();
  context.subscriptions.push(
    vscode.debug.registerDebugAdapterDescriptorFactory('tacit', {
      createDebugAdapterDescriptor: () => new vscode.DebugAdapterExecutable(setting('debugAdapter.path')),
    }),
    vscode.debug.registerDebugConfigurationProvider('tacit', launchWithoutConfiguration),
    vscode.commands.registerCommand('tacit.run', (uri) => launchProgram(uri, true)),
    vscode.commands.registerCommand('tacit.debug', (uri) => launchProgram(uri, false)),
  );
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
