// Run under node: the build's staged assets folder, with its manifest, is read at /assets, like
// the page's packed one (BALLWORKS_ASSETS names another folder). The wasm beside this script is read from disk, as
// this toolchain would otherwise try to fetch() a file path.
Module['wasmBinary'] = require('fs').readFileSync(__filename.replace(/\.js$/, '.wasm'));
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var path = require('path');
  var folder = process.env.BALLWORKS_ASSETS || path.join(__dirname, 'assets');
  FS.mkdir('/assets');
  FS.mount(NODEFS, { root: path.resolve(folder) }, '/assets');
  // The folder the tool is started in, at its own path, so that files named on the command line
  // (the rework list, a replay folder) are the host's files.
  var cwd = process.cwd();
  if (cwd !== '/' && cwd.indexOf('/assets') !== 0) {
    FS.mkdirTree(cwd);
    FS.mount(NODEFS, { root: cwd }, cwd);
    FS.chdir(cwd);
  }
});
