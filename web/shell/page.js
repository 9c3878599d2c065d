// The page around the game: its address as the game's command line, the saved
// game in IndexedDB, the first touch (sound, full screen, landscape), no
// gestures of the browser's own over the game, and the offline cache.
'use strict';
(function () {
  const query = new URLSearchParams(location.search);
  // The address's settings the game takes, as its flags.
  const args = [];
  const flag = (name, key) => { if (query.get(key) === '1') args.push(name); };
  const value = (name, key) => { const v = query.get(key); if (v !== null && v !== '') args.push(name, v); };
  flag('--autoplay', 'autoplay');
  flag('--dev', 'dev');
  flag('--verbose', 'verbose');
  value('--seed', 'seed');
  value('--scene', 'scene');
  value('--autoplay-days', 'days');
  value('--autoplay-skill', 'skill');
  value('--backend', 'backend');

  const show = (id, on) => { document.getElementById(id).style.display = on ? 'flex' : 'none'; };
  const fail = (why) => {
    document.getElementById('failed-why').textContent = String(why);
    show('loading', false);
    show('failed', true);
    console.error('BAZARCHEH_FAILED ' + why);
  };

  // --- the saved game: SQLite's file in IDBFS, copied into IndexedDB after each committed write ---
  const sync = { made: 0, acknowledged: 0, running: false, again: false, failures: 0 };
  function copyOut() {
    if (sync.running) { sync.again = true; return; }
    sync.running = true;
    const upTo = sync.made;
    Module.FS.syncfs(false, (err) => {
      sync.running = false;
      if (err) {
        if (sync.failures++ === 0) console.error('the saved game could not be copied into the browser storage: ' + err);
      } else {
        sync.acknowledged = Math.max(sync.acknowledged, upTo);
      }
      if (sync.again) { sync.again = false; copyOut(); }
    });
  }

  const Module = window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    setStatus: (t) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t || '');
      if (m) document.getElementById('progress').value = Number(m[1]) / Number(m[2]);
    },
    preRun: [function () {
      Module.FS.mkdir('/data');
      Module.FS.mount(Module.IDBFS, {}, '/data');
      Module.addRunDependency('saved-game');
      Module.FS.syncfs(true, (err) => {
        if (err) console.error('the saved game could not be read from the browser storage: ' + err);
        Module.removeRunDependency('saved-game');
      });
    }],
    onAbort: (what) => fail(what),
    bzPrefsCommitted: (made) => { sync.made = made; if (!sync.scheduled) { sync.scheduled = true; setTimeout(() => { sync.scheduled = false; copyOut(); }, 0); } },
    bzPrefsAcknowledged: () => sync.acknowledged,
    bzSync: sync,
    bzReady: () => { show('loading', false); window.bazarchehReadyAt = performance.now(); window.bazarchehReady = true; },
    bzRunEnded: (json) => { window.bazarchehReport = JSON.parse(json); },
  };
  // For the page's tests: where the buttons are, what the store holds, whether it is all saved.
  window.bazarcheh = {
    touchables: () => JSON.parse(Module.UTF8ToString(Module._bz_touchables())),
    prefs: () => JSON.parse(Module.UTF8ToString(Module._bz_prefs())),
    saved: () => sync.made === sync.acknowledged && !sync.running && !sync.scheduled,
  };
  window.addEventListener('error', (e) => { if (!window.bazarchehReady) fail(e.message); });
  // A phone closes tabs without asking: the last writes go now.
  const flush = () => { if (Module.FS && sync.made > sync.acknowledged) copyOut(); };
  window.addEventListener('pagehide', flush);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') flush(); });

  // --- the first touch: sound, full screen, landscape, notifications the game asked for ---
  function firstTouch() {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume();
    const el = document.documentElement;
    if (!document.fullscreenElement && el.requestFullscreen && matchMedia('(pointer: coarse)').matches && !query.has('autoplay')) {
      el.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => {});
    }
    if (Module.bzNotifyWanted && typeof Notification !== 'undefined' && Notification.permission === 'default') {
      Module.bzNotifyWanted = false;
      Notification.requestPermission().catch(() => {});
    }
  }
  for (const type of ['touchend', 'mouseup', 'keydown']) document.addEventListener(type, firstTouch, { passive: true });

  // --- no scrolling, zooming or menus of the browser's own over the game ---
  const stop = (e) => { if (e.cancelable) e.preventDefault(); };
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop, { passive: false });
  document.addEventListener('dblclick', stop, { passive: false });
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) stop(e); }, { passive: false });

  // --- offline after the first visit ---
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !query.has('nosw')) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('no offline cache: ' + e));
  }
})();
