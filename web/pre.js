// The page's side of the game, run inside the module before the game starts: the player's files
// in the browser's IndexedDB, the automation script of ?script=, and the race content that
// follows the first menu frame.
(function () {
  'use strict';
  var PERSIST = '/persist';  // the game's data folder in the browser (see AppPaths)

  // --- The player's files -------------------------------------------------------------------
  // IDBFS keeps a copy of /persist in IndexedDB. Every write under it marks the copy stale, and
  // the copy is brought up to date as soon as the game's current frame is over, so a write the
  // game completed (a committed transaction, a renamed file) is stored before the next frame.
  var dirty = false;
  var syncing = false;
  Module.skidlotSyncs = 0;
  function flush() {
    if (syncing || !dirty) return;
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('skidlot: progress could not be stored in the browser: ' + err);
      else Module.skidlotSyncs++;
      flush();
    });
  }
  function markDirty() {
    if (dirty) return;
    dirty = true;
    setTimeout(flush, 0);
  }
  function under(path) {
    return typeof path === 'string' && (path === PERSIST || path.indexOf(PERSIST + '/') === 0);
  }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      if (under(pathOf.apply(null, arguments))) markDirty();
      return result;
    };
  }
  function watchWrites() {
    var streamPath = function (stream) { return stream && stream.path; };
    var firstArg = function (path) { return path; };
    watch('write', streamPath);
    watch('ftruncate', function (fd) { var s = FS.getStream(fd); return s && s.path; });
    watch('truncate', firstArg);
    watch('unlink', firstArg);
    watch('rmdir', firstArg);
    watch('mkdir', firstArg);
    watch('rename', function (from, to) { return under(from) ? from : to; });
  }
  // True when every write so far is in IndexedDB.
  Module.skidlotStored = function () { return !dirty && !syncing; };
  Module.skidlotFlush = flush;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') { dirty = true; flush(); }
  });
  window.addEventListener('pagehide', function () { dirty = true; flush(); });

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(PERSIST);
    FS.mount(IDBFS, {}, PERSIST);
    Module.addRunDependency('skidlot-persist');
    FS.syncfs(true, function (err) {
      if (err) console.error('skidlot: stored progress could not be read: ' + err);
      watchWrites();
      Module.removeRunDependency('skidlot-persist');
    });
  });

  // --- ?script=FILE ---------------------------------------------------------------------------
  // The page passes the script's text in Module.skidlotScript (fetched beside the page).
  Module.preRun.push(function () {
    var script = Module.skidlotScript;
    if (!script) return;
    Module.addRunDependency('skidlot-script');
    script.text.then(function (text) {
      FS.mkdirTree('/scripts');
      FS.writeFile('/scripts/' + script.name, text);
      Module.removeRunDependency('skidlot-script');
    }, function (err) {
      console.error('skidlot: cannot read the script ' + script.name + ': ' + err);
      document.body.dataset.scriptStatus = 'failed';
    });
  });

  // --- The race's content ---------------------------------------------------------------------
  var origRemove = null;
  Module.skidlotRaceReady = false;
  Module.skidlotLoadRace = function () {
    if (Module.skidlotRaceRequested) return;
    Module.skidlotRaceRequested = true;
    origRemove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      if (id === 'datafile_race.data') Module.skidlotRaceReady = true;
      return origRemove.apply(null, arguments);
    };
    var tag = document.createElement('script');
    tag.src = 'race-data.js';
    tag.onerror = function () { console.error('skidlot: the race content could not be loaded'); };
    document.body.appendChild(tag);
  };
})();
