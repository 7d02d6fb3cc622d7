// The VS Code extension's glue, activated against stand-ins for VS Code's API and the
// language client: it must start the server and the adapter its manifest names, with the
// settings its manifest contributes, fill in a launch for F5 on a program, and carry out
// the server's code lens commands.
// Usage: node extension_test.js EXTENSION-DIR
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const Module = require('node:module');
const test = require('node:test');
const assert = require('node:assert');

const extensionDir = path.resolve(process.argv[2]);
const manifest = JSON.parse(fs.readFileSync(path.join(extensionDir, 'package.json'), 'utf8'));

// What the extension asked of VS Code.
const seen = { settings: [], factories: {}, providers: {}, clients: [], commands: {}, launches: [] };
let activeEditor;

class DebugAdapterExecutable {
  constructor(command, args) {
    Object.assign(this, { command, args });
  }
}

const vscode = {
  workspace: {
    getConfiguration: (section) => ({
      get: (name) => {
        const key = `${section}.${name}`;
        seen.settings.push(key);
        return manifest.contributes.configuration.properties[key]?.default;
      },
    }),
  },
  window: {
    get activeTextEditor() {
      return activeEditor;
    },
  },
  debug: {
    registerDebugAdapterDescriptorFactory: (type, factory) => {
      seen.factories[type] = factory;
      return { dispose() {} };
    },
    registerDebugConfigurationProvider: (type, provider) => {
      seen.providers[type] = provider;
      return { dispose() {} };
    },
    startDebugging: (folder, configuration, options) => {
      seen.launches.push({ folder, configuration, options });
      return Promise.resolve(true);
    },
  },
  commands: {
    registerCommand: (name, run) => {
      seen.commands[name] = run;
      return { dispose() {} };
    },
  },
  Uri: { parse: (uri) => ({ fsPath: new URL(uri).pathname }) },
  DebugAdapterExecutable,
};

const languageClient = {
  TransportKind: { stdio: 0 },
  LanguageClient: class {
    constructor(id, name, server, options) {
      Object.assign(this, { id, name, server, options, started: false });
      seen.clients.push(this);
    }
    start() {
      this.started = true;
      return Promise.resolve();
    }
    stop() {
      return Promise.resolve();
    }
  },
};

const realLoad = Module._load;
Module._load = function load(request, ...rest) {
  if (request === 'vscode') return vscode;
  if (request === 'vscode-languageclient/node') return languageClient;
  return realLoad.call(this, request, ...rest);
};

const extension = require(path.join(extensionDir, manifest.main));

test('activation starts the language server and offers the debug adapter', () => {
  const context = { subscriptions: [] };
  extension.activate(context);

  assert.strictEqual(seen.clients.length, 1);
  const [client] = seen.clients;
  assert.ok(client.started);
  assert.deepStrictEqual(client.server, { command: 'tacit-lsp', transport: languageClient.TransportKind.stdio });
  const language = manifest.contributes.languages[0].id;
  assert.deepStrictEqual(client.options.documentSelector, [{ language }]);

  const [debuggerContribution] = manifest.contributes.debuggers;
  const adapter = seen.factories[debuggerContribution.type].createDebugAdapterDescriptor({});
  assert.ok(adapter instanceof DebugAdapterExecutable);
  assert.strictEqual(adapter.command, 'tacit-dap');
  assert.strictEqual(context.subscriptions.length, 4);

  // Every setting read is one the manifest contributes.
  const contributed = Object.keys(manifest.contributes.configuration.properties);
  for (const key of seen.settings) assert.ok(contributed.includes(key), `${key} is not contributed`);
});

test('F5 on a program without a launch configuration launches that program', () => {
  const provider = seen.providers[manifest.contributes.debuggers[0].type];
  activeEditor = { document: { languageId: 'tacit' } };
  assert.deepStrictEqual(provider.resolveDebugConfiguration(undefined, {}),
    { type: 'tacit', request: 'launch', name: 'Run the program', program: '${file}' });
  const given = { type: 'tacit', request: 'launch', name: 'Mine', program: 'a.tac' };
  assert.strictEqual(provider.resolveDebugConfiguration(undefined, given), given);
  activeEditor = { document: { languageId: 'plaintext' } };
  assert.deepStrictEqual(provider.resolveDebugConfiguration(undefined, {}), {});
});

test('the launch snippet and first configuration ask for what the adapter takes', () => {
  const [debuggerContribution] = manifest.contributes.debuggers;
  const properties = Object.keys(debuggerContribution.configurationAttributes.launch.properties);
  const launches = [
    ...debuggerContribution.initialConfigurations,
    ...debuggerContribution.configurationSnippets.map((snippet) => snippet.body),
  ];
  for (const launch of launches) {
    assert.strictEqual(launch.type, debuggerContribution.type);
    for (const key of Object.keys(launch)) {
      if (!['type', 'request', 'name'].includes(key)) assert.ok(properties.includes(key), key);
    }
    assert.ok('program' in launch && 'input' in launch);
  }
});

test('the code lens above main runs the program, or debugs it', async () => {
  await seen.commands['tacit.run']('file:///work/p.tac');
  await seen.commands['tacit.debug']('file:///work/p.tac');
  const configuration = { type: 'tacit', request: 'launch', name: 'Run the program', program: '/work/p.tac' };
  assert.deepStrictEqual(seen.launches, [
    { folder: undefined, configuration, options: { noDebug: true } },
    { folder: undefined, configuration, options: { noDebug: false } },
  ]);
});
