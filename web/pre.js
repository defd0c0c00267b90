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
  // Whether the browser keeps the files: 'ok', 'unavailable' (IndexedDB could not be opened at
  // the start: private browsing, blocked storage) or 'failing' (a write was refused: storage
  // full). The page and the game tell the player; the game counts the faults like a full disk's.
  var loaded = false;
  // False once another tab has taken the progress over: this one writes nothing more.
  var writing = true;
  Module.skidlotSyncs = 0;
  Module.skidlotStorage = 'ok';
  Module.skidlotStorageFaults = 0;
  function storageState(state) {
    if (state !== 'ok') Module.skidlotStorageFaults++;
    if (state === Module.skidlotStorage) return;
    Module.skidlotStorage = state;
    if (Module.skidlotStorageChanged) Module.skidlotStorageChanged(state);
  }
  // Once the first progress is stored, the browser is asked to keep it under storage pressure.
  var persistAsked = false;
  function askToPersist() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (kept) {
      Module.skidlotPersisted = kept;
    }, function () {});
  }
  function flush() {
    // Progress that could not be read is never overwritten by what this page plays: it may still
    // be there for the next start.
    if (syncing || !dirty || !loaded || !writing) return;
    dirty = false;
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        console.error('skidlot: progress could not be stored in the browser: ' + err);
        storageState('failing');
      } else {
        Module.skidlotSyncs++;
        storageState('ok');
        askToPersist();
      }
      flush();
    });
  }
  function markDirty() {
    // Nothing this page plays is kept: every write tells the game so (its notice on the lot).
    if (!writing) return;
    if (!loaded) Module.skidlotStorageFaults++;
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
  Module.skidlotStored = function () { return loaded && !dirty && !syncing; };
  Module.skidlotFlush = flush;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') { dirty = true; flush(); }
  });
  window.addEventListener('pagehide', function () { dirty = true; flush(); });

  // --- One tab owns the progress -------------------------------------------------------------
  // IDBFS stores whole files, so two tabs writing would each undo the other's progress. The first
  // tab holds a Web Lock while it plays; another tab loads nothing and offers to take over. Taking
  // over asks the owner (BroadcastChannel) to save, stop writing, pause and let go of the lock;
  // only then does the new tab read the progress. Where Web Locks are missing, tabs find an owner
  // by asking on the channel instead.
  var LOCK = 'skidlot-progress';
  var TAKE_OVER = 'skidlot-take-over';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('skidlot') : null;
  var owner = false;
  var letGo = null;
  function becomeOwner(then) {
    owner = true;
    if (Module.skidlotOtherTab) Module.skidlotOtherTab(null);
    then();
    return new Promise(function (resolve) { letGo = resolve; });
  }
  function waitForOwner(then) {
    // The lock comes once the owner lets go: it was taken over, or its tab closed.
    if (navigator.locks) navigator.locks.request(LOCK, function () { return becomeOwner(then); });
    var takeOver = function () {
      if (channel) channel.postMessage(TAKE_OVER);
      if (!navigator.locks) {
        // Without locks: the owner answers "released" once it has saved (or is gone).
        var done = false;
        var go = function () { if (!done) { done = true; becomeOwner(then); } };
        channel.addEventListener('message', function (e) { if (e.data === 'skidlot-released') go(); });
        setTimeout(go, 3000);
      }
    };
    // A tab that was taken over and then tapped "Play here" reloads and takes over at once.
    if (sessionStorage.getItem(TAKE_OVER)) {
      sessionStorage.removeItem(TAKE_OVER);
      takeOver();
    } else if (Module.skidlotOtherTab) {
      Module.skidlotOtherTab(takeOver);
    }
  }
  function claim(then) {
    if (navigator.locks) {
      navigator.locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (!lock) {
          waitForOwner(then);
          return;
        }
        return becomeOwner(then);
      });
    } else if (channel) {
      var answered = false;
      var listen = function (e) { if (e.data === 'skidlot-owner') answered = true; };
      channel.addEventListener('message', listen);
      channel.postMessage('skidlot-who');
      setTimeout(function () {
        channel.removeEventListener('message', listen);
        if (answered) waitForOwner(then);
        else becomeOwner(then);
      }, 300);
    } else {
      then();
    }
  }
  if (channel) {
    channel.addEventListener('message', function (e) {
      if (!owner) return;
      if (e.data === 'skidlot-who') channel.postMessage('skidlot-owner');
      if (e.data !== TAKE_OVER) return;
      // Saved first, then nothing more: the other tab reads what this one leaves.
      owner = false;
      dirty = true;
      flush();
      var tries = 0;
      (function handOver() {
        if (!Module.skidlotStored() && loaded && ++tries < 100) return setTimeout(handOver, 50);
        writing = false;
        if (Module.pauseMainLoop) Module.pauseMainLoop();
        Module.skidlotHandedOver = true;
        if (Module.skidlotOtherTab) {
          Module.skidlotOtherTab(function () {
            sessionStorage.setItem(TAKE_OVER, '1');
            window.location.reload();
          });
        }
        if (letGo) letGo();
        channel.postMessage('skidlot-released');
      })();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(PERSIST);
    FS.mount(IDBFS, {}, PERSIST);
    Module.addRunDependency('skidlot-persist');
    claim(function () { FS.syncfs(true, function (err) {
      if (err) {
        console.error('skidlot: stored progress could not be read: ' + err);
        storageState('unavailable');
      } else {
        loaded = true;
      }
      watchWrites();
      Module.removeRunDependency('skidlot-persist');
    }); });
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
  // Asked for at the first menu frame; `ready` runs once it is in (or has failed for good).
  var origRemove = null;
  Module.skidlotRaceReady = false;
  Module.skidlotLoadRace = function (ready) {
    if (Module.skidlotRaceRequested) return;
    Module.skidlotRaceRequested = true;
    origRemove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      if (id === 'datafile_race.data') {
        Module.skidlotRaceReady = true;
        if (ready) ready();
      }
      return origRemove.apply(null, arguments);
    };
    var tries = 0;
    (function load() {
      var tag = document.createElement('script');
      tag.src = Module.locateFile ? Module.locateFile('race-data.js', '') : 'race-data.js';
      // A failed download is tried again: the loading screen before a race waits for it.
      tag.onerror = function () {
        tag.remove();
        console.error('skidlot: the race content could not be loaded; trying again');
        if (++tries === 3 && ready) ready();
        setTimeout(load, Math.min(30000, 2000 * tries));
      };
      document.body.appendChild(tag);
    })();
  };
})();
