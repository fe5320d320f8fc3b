// The level check under node reads the project's assets folder at /assets, like the page does.
// BALLWORKS_ASSETS names another folder to check.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var path = require('path');
  var folder = process.env.BALLWORKS_ASSETS || path.join(__dirname, '..', '..', 'assets');
  FS.mkdir('/assets');
  FS.mount(NODEFS, { root: path.resolve(folder) }, '/assets');
});
