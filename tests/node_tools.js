// The npm packages the tests drive come from a node_modules folder (NODE_PATH, set by ctest):
// the extension's, or the playground page's; where `npm ci` has not been run there, a test is
// skipped rather than failed.
'use strict';

function resolveTool(name) {
  try {
    return require.resolve(name);
  } catch (error) {
    if (error.code !== 'MODULE_NOT_FOUND') throw error;
    console.log(`skipped: ${name} is not installed (npm ci in ${process.env.NODE_PATH})`);
    process.exit(77);
  }
}

const requireTool = (name) => require(resolveTool(name));

module.exports = { requireTool, resolveTool };
