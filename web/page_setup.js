// Runs inside the game's module before the game starts (emcc --pre-js).
// The settings folder lives in the browser's storage (IndexedDB), read in
// before the game starts and written out whenever the game saves.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/settings');
  FS.mount(IDBFS, {}, '/settings');
  addRunDependency('settings');
  FS.syncfs(true, function(error) {
    // Storage the browser refuses (a private window, say) leaves the
    // defaults: the game still plays, it only forgets.
    if (error) console.warn('abuzelbo: no stored settings: ' + error);
    removeRunDependency('settings');
  });
});

// A page can be closed or reloaded at any moment, where the desktop game
// saves at the end of its loop: the game saves as soon as the page is
// hidden.
(function() {
  function hidden() {
    if (Module['calledRun'] && Module['_zelbo_page_hidden']) Module['_zelbo_page_hidden']();
  }
  window.addEventListener('pagehide', hidden);
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') hidden();
  });
})();
