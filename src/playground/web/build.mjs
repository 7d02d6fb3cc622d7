// Bundles the page into one folder: index.html, style.css and page.js, which holds the editor,
// the editors' grammar and the examples, so the page needs nothing but a static server.
// Usage: node build.mjs OUTPUT-DIR EXAMPLES-DIR GRAMMAR
import * as esbuild from 'esbuild';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const [outputDir, examplesDir, grammarPath] = process.argv.slice(2);
if (!grammarPath) {
  console.error('usage: node build.mjs OUTPUT-DIR EXAMPLES-DIR GRAMMAR');
  process.exit(2);
}

// What each example shows, from the table of the examples' README.
function aboutExamples() {
  const readme = path.join(examplesDir, 'README.md');
  const about = new Map();
  if (!fs.existsSync(readme)) return about;
  for (const [, name, text] of fs.readFileSync(readme, 'utf8').matchAll(/^\| `([^`]+)` \| (.+?) \|$/gm)) about.set(name, text);
  return about;
}

function examples() {
  const about = aboutExamples();
  return fs
    .readdirSync(examplesDir, { withFileTypes: true })
    .filter((entry) => entry.isDirectory() && fs.existsSync(path.join(examplesDir, entry.name, 'program.tac')))
    .map(({ name }) => {
      const read = (file) => {
        const full = path.join(examplesDir, name, file);
        return fs.existsSync(full) ? fs.readFileSync(full, 'utf8') : '';
      };
      return { name, about: about.get(name) ?? '', program: read('program.tac'), input: read('input') };
    })
    .sort((a, b) => a.name.localeCompare(b.name));
}

// The modules made at build time, `tacit:NAME`.
const madeModules = {
  examples: () => ({ contents: JSON.stringify(examples()), loader: 'json' }),
  grammar: () => ({ contents: fs.readFileSync(grammarPath, 'utf8'), loader: 'json' }),
};

const buildTimeModules = {
  name: 'tacit-build-time-modules',
  setup(build) {
    build.onResolve({ filter: /^tacit:/ }, (args) => ({ path: args.path.slice('tacit:'.length), namespace: 'tacit' }));
    build.onLoad({ filter: /.*/, namespace: 'tacit' }, (args) => madeModules[args.path]());
  },
};

fs.mkdirSync(outputDir, { recursive: true });
await esbuild.build({
  entryPoints: [path.join(here, 'main.js')],
  bundle: true,
  format: 'esm',
  minify: true,
  target: ['chrome109', 'firefox115', 'safari16'],
  outfile: path.join(outputDir, 'page.js'),
  plugins: [buildTimeModules],
  logLevel: 'warning',
});
for (const file of ['index.html', 'style.css']) fs.copyFileSync(path.join(here, file), path.join(outputDir, file));
