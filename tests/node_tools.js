// The npm packages the tests drive come from the extension's node_modules (NODE_PATH, set by
// ctest); where `npm ci` has not been run there, a test is skipped rather than failed.
'use strict';

function resolveTool(name) {
  try {
    return require.resolve(name);
  } catch (error) {
    if (error.code !== 'MODULE_NOT_FOUND') throw error;
    console.log(`skipped: ${name} is not installed (npm ci in editors/vscode)`);
    process.exit(77);
  }
}

const requireTool = (name) => require(resolveTool(name));

module.exports = { requireTool, resolveTool };
