#!/usr/bin/env node
// The browser test of the web build: the system's Chromium (headless, driven by
// playwright-core) loads build-web/ from a loopback server at a phone's size
// with touch, and
//   autoplay  index.html?autoplay=1&seed=7 plays the episode to its end with no
//             refused tap; its BAZARCHEH_REPORT line is checked and printed;
//   touch     touch events alone go from the splash through the menu into the
//             street (a two-finger touch on the menu's play button is a pinch,
//             never a tap), walk, open the first point and play its conversation;
//             after a reload the game is at the same checkpoint with the same coins;
//   size      the whole page at most 25 MB gzipped;
//   offline   once the service worker has cached the page, it starts with the network gone;
//   backend   the game's requests reach the reference back-end through the
//             browser's fetch when the server allows the page's origin (CORS), and
//             fail when it allows another;
//   pictures  the street at 844x390 and 1560x720 into the pictures folder.
// It never skips: when the build, the browser or the page is missing it fails
// and says why.
//
//   node web/tests/browser-test.js [--build build-web] [--pictures docs] [--server build/bin/bazarcheh-server]
//                                  [size] [autoplay] [touch] [offline] [backend] [pictures]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const argv = process.argv.slice(2);
const option = (name, def) => { const i = argv.indexOf(name); return i >= 0 ? argv.splice(i, 2)[1] : def; };
const root = path.resolve(__dirname, '..', '..');
const buildDir = path.resolve(option('--build', path.join(root, 'build-web')));
const picturesDir = path.resolve(option('--pictures', path.join(root, 'docs')));
const serverPath = path.resolve(option('--server', path.join(root, 'build', 'bin', 'bazarcheh-server')));
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const parts = argv.length ? argv : ['size', 'autoplay', 'touch', 'offline', 'backend', 'pictures'];

const PHONE = { width: 844, height: 390 };
const fail = (why) => { console.error('browser-test: FAILED: ' + why); process.exit(1); };

let playwright;
try {
  playwright = require('playwright-core');
} catch (e) {
  fail('playwright-core is missing (cd web/tests && npm ci): ' + e.message);
}
if (!fs.existsSync(path.join(buildDir, 'index.html'))) fail(`no ${buildDir}/index.html (run tools/web-build.sh)`);
if (!fs.existsSync(chromiumPath)) fail(`no browser at ${chromiumPath} (tools/deps.sh installs Debian's chromium)`);

// --- a static file server on loopback ---
const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webm': 'video/webm', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://x');
    let file = path.join(buildDir, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''));
    if (url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    if (!file.startsWith(buildDir + path.sep) && file !== buildDir) { res.writeHead(403); res.end(); return; }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) { res.writeHead(404); res.end(); return; }
      const type = TYPES[path.extname(file)] || 'application/octet-stream';
      const range = /bytes=(\d+)-(\d*)/.exec(req.headers.range || '');
      if (range) {
        const start = Number(range[1]);
        const end = range[2] ? Math.min(Number(range[2]), st.size - 1) : st.size - 1;
        res.writeHead(206, { 'Content-Type': type, 'Content-Range': `bytes ${start}-${end}/${st.size}`,
          'Content-Length': end - start + 1, 'Accept-Ranges': 'bytes' });
        fs.createReadStream(file, { start, end }).pipe(res);
        return;
      }
      res.writeHead(200, { 'Content-Type': type, 'Content-Length': st.size, 'Accept-Ranges': 'bytes' });
      fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The reference back-end on a free loopback port, allowing one web origin.
function startServer(dataDir, origin) {
  const { spawn } = require('child_process');
  if (!fs.existsSync(serverPath)) fail(`no back-end at ${serverPath} (the normal build makes it)`);
  const child = spawn(serverPath, ['--data', dataDir, '--port', '0', '--host', '127.0.0.1', '--cors-origin', origin],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  const lines = [];
  const take = (chunk) => lines.push(...String(chunk).split('\n').filter(Boolean));
  child.stdout.on('data', take);
  child.stderr.on('data', take);
  return new Promise((resolve) => {
    const t = setInterval(() => {
      const l = lines.find((x) => x.startsWith('listening on '));
      if (l) { clearInterval(t); resolve({ child, lines, url: 'http://' + l.slice('listening on '.length).trim() }); }
      if (child.exitCode !== null) { clearInterval(t); fail('the back-end stopped: ' + lines.join(' | ')); }
    }, 50);
  });
}

// Every file the page serves (the build's folder without its object files), gzipped one by one.
function pageSize() {
  const zlib = require('zlib');
  let raw = 0, packed = 0;
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const p = path.join(dir, e.name);
      if (e.isDirectory()) { if (p !== path.join(buildDir, 'obj')) walk(p); continue; }
      const bytes = fs.readFileSync(p);
      raw += bytes.length;
      packed += zlib.gzipSync(bytes, { level: 9 }).length;
    }
  };
  walk(buildDir);
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  if (packed > 25e6) fail(`size: the page is ${mb(packed)} gzipped, more than 25 MB`);
  console.log(`browser-test: size ok: ${mb(packed)} gzipped (${mb(raw)} as served)`);
}

async function offline(browser, base) {
  console.log('browser-test: offline after the first visit (service worker)');
  const { context, page, errors } = await openPage(browser, base, '', PHONE, false);
  await waitReady(page, errors, 'offline: the first visit');
  const cached = await page.evaluate(() => Promise.race([
    new Promise((resolve) => setTimeout(() => resolve(-100), 30000)),
    navigator.serviceWorker.ready.then(() => caches.keys()).then(async (names) => {
    const mine = names.filter((n) => n.startsWith('bazarcheh-'));
    return mine.length === 1 ? (await (await caches.open(mine[0])).keys()).length : -mine.length;
  })]));
  if (cached === -100) fail('offline: the service worker was not ready within 30 s (its install failed?)');
  if (cached <= 0) fail(`offline: the service worker left ${-cached} caches of the game, not one`);
  await context.setOffline(true);
  await page.reload();
  await waitReady(page, errors, 'offline: the visit without a network');
  console.log(`browser-test: offline ok: ${cached} files cached, the page started without a network`);
  await context.close();
}

async function backend(browser, base) {
  console.log('browser-test: the back-end through fetch, allowed and refused by its CORS origin');
  const os = require('os');
  for (const [allowed, expectOk] of [[base, true], ['http://elsewhere.invalid', false]]) {
    const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'bazarcheh-web-backend-'));
    const server = await startServer(dataDir, allowed);
    try {
      const lines = [];
      const { context, page, errors } = await openPage(browser, base, `?nosw=1&verbose=1&backend=${encodeURIComponent(server.url)}`, PHONE, false);
      page.on('console', (m) => lines.push(m.text()));
      await waitReady(page, errors, 'backend');
      const t = Date.now();
      const answered = () => server.lines.some((l) => l.includes('/remote-config'));
      const failedInPage = () => lines.some((l) => l.includes('remote configuration:'));
      while (Date.now() - t < 20000 && !(answered() && (failedInPage() || Date.now() - t > 5000))) await page.waitForTimeout(200);
      if (!answered()) fail(`backend: the game's request never reached the back-end; it said: ${server.lines.slice(-5).join(' | ')}`);
      if (expectOk && failedInPage()) fail('backend: the page could not read the answer of a back-end that allows it: ' + lines.filter((l) => l.includes('remote configuration:')).join(' | '));
      if (!expectOk && !failedInPage()) fail('backend: the page read the answer of a back-end that allows another origin');
      await context.close();
    } finally {
      server.child.kill();
      fs.rmSync(dataDir, { recursive: true, force: true });
    }
  }
  console.log('browser-test: backend ok: the remote values came through fetch; another origin was refused');
}

// Lines of the browser's own that say nothing about the game.
const NOISE = /GL Driver Message|bufferSubData|ERR_CONNECTION_REFUSED|ScriptProcessorNode|fallback to software WebGL/;

async function openPage(browser, base, query, viewport, log, scale = 2) {
  const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: scale });
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => {
    const t = m.text();
    if (t.startsWith('BAZARCHEH_REPORT ')) console.log(t);
    else if (!NOISE.test(t) && log) console.log('  page: ' + t.slice(0, 300));
    if (t.startsWith('BAZARCHEH_FAILED')) errors.push(t);
  });
  page.on('pageerror', (e) => errors.push('page error: ' + e.message));
  await page.goto(`${base}/index.html${query}`);
  return { context, page, errors };
}

async function waitReady(page, errors, what) {
  const t = Date.now();
  while (Date.now() - t < 60000) {
    if (errors.length) fail(`${what}: ${errors.join('; ')}`);
    if (await page.evaluate(() => window.bazarchehReady === true)) return;
    await page.waitForTimeout(100);
  }
  fail(`${what}: the game showed no scene a player can act in within 60 s`);
}

// The buttons a touch reaches now, by their object's name (from the game itself).
const touchables = (page) => page.evaluate(() => window.bazarcheh.touchables());
const prefs = (page) => page.evaluate(() => window.bazarcheh.prefs());

async function waitFor(page, name, seconds, what) {
  const t = Date.now();
  while (Date.now() - t < seconds * 1000) {
    const found = (await touchables(page)).find((b) => b.name === name);
    if (found) return found;
    await page.waitForTimeout(200);
  }
  fail(`${what}: no touchable "${name}" within ${seconds} s; there were ${JSON.stringify((await touchables(page)).map((b) => b.name))}`);
}

// Taps the named button until it goes (the screen moves on), at most three times:
// a screen still sliding in may take its first touch as nothing, as a player finds.
async function tapUntilGone(page, cdp, name, seconds, what) {
  for (let attempt = 0; attempt < 3; attempt++) {
    const b = await waitFor(page, name, seconds, what);
    await touch(cdp, b.x, b.y, 60);
    const t = Date.now();
    while (Date.now() - t < 3000) {
      if (!(await touchables(page)).some((x) => x.name === name)) return;
      await page.waitForTimeout(150);
    }
  }
  fail(`${what}: three taps on "${name}" did nothing`);
}

// Two fingers, one landing after the other on either side of a point, spread
// apart over `ms`, then lifted one by one.
async function pinch(cdp, x, y, ms) {
  const at = (d) => [{ x: x - d, y, id: 0 }, { x: x + d, y, id: 1 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(10)[0]] });
  await new Promise((r) => setTimeout(r, 40));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(10) });
  for (let i = 1; i <= 6; i++) {
    await new Promise((r) => setTimeout(r, ms / 6));
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(10 + 8 * i) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [at(58)[0]] });
  await new Promise((r) => setTimeout(r, 40));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// A finger down at a point, held for `ms`, then up: touch events alone.
async function touch(cdp, x, y, ms) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, ms));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function autoplay(browser, base) {
  console.log('browser-test: autoplay at 844x390 with touch: index.html?autoplay=1&seed=7');
  const { context, page, errors } = await openPage(browser, base, '?autoplay=1&seed=7&nosw=1', PHONE, false);
  const t = Date.now();
  let report = null;
  while (Date.now() - t < 20 * 60000) {
    if (errors.length) fail('autoplay: ' + errors.join('; '));
    report = await page.evaluate(() => window.bazarchehReport || null);
    if (report) break;
    await page.waitForTimeout(1000);
  }
  if (!report) fail('autoplay: no BAZARCHEH_REPORT within 20 minutes');
  const bot = report.bot || {};
  if (!report.story || report.story.episode_done !== true) fail('autoplay: the episode was not done: ' + JSON.stringify(report.story));
  if (bot.blocked_taps !== 0) fail(`autoplay: ${bot.blocked_taps} taps were refused`);
  if (bot.gave_up) fail('autoplay: the bot gave up: ' + bot.gave_up);
  console.log(`browser-test: autoplay ok: ${bot.taps} taps, 0 refused, first interactive ${report.first_interactive_ms} ms, ` +
              `${Math.round((Date.now() - t) / 1000)} s`);
  await context.close();
}

// Frame intervals of the page's animation frames over `ms` (the game draws one frame in each).
const frameIntervals = (page, ms) => page.evaluate((span) => new Promise((resolve) => {
  const gaps = [];
  let last = 0;
  const start = performance.now();
  const step = (now) => {
    if (last) gaps.push(now - last);
    last = now;
    if (now - start < span) requestAnimationFrame(step); else resolve(gaps);
  };
  requestAnimationFrame(step);
}), ms);
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(p * s.length))]; };

async function touchPath(browser, base) {
  console.log('browser-test: touch only at 844x390: splash, menu, street, the first point and its conversation, reload');
  const { context, page, errors } = await openPage(browser, base, '?nosw=1', PHONE, false);
  const cdp = await context.newCDPSession(page);
  await waitReady(page, errors, 'touch');
  const firstInteractive = await page.evaluate(() => window.bazarchehReadyAt);
  const tapNamed = (name, seconds) => tapUntilGone(page, cdp, name, seconds, 'touch');

  await page.waitForTimeout(1200); // the splash takes a touch after a second
  await tapNamed('TouchToContinue', 20);
  // Two fingers on the play button, spread apart and lifted: a pinch, which taps nothing.
  const play = await waitFor(page, 'Play', 20, 'touch: the menu');
  await page.waitForTimeout(2000); // the room has slid in
  await pinch(cdp, play.x, play.y, 120);
  await page.waitForTimeout(1500);
  if (!(await touchables(page)).some((b) => b.name === 'Play')) fail('touch: a two-finger touch on the play button tapped it');
  await tapNamed('Play', 20);
  await tapNamed('Continue', 60); // after the opening film
  const right = await waitFor(page, 'WalkRight', 60, 'touch: the street');
  const before = await prefs(page);
  const gaps = await frameIntervals(page, 4000);
  // Walk: a few steps right and back, by holding the arrows.
  await touch(cdp, right.x, right.y, 700);
  const left = await waitFor(page, 'WalkLeft', 5, 'touch: the street');
  await touch(cdp, left.x, left.y, 700);
  const marker = await waitFor(page, 'Marker0', 20, 'touch: the first point');
  await touch(cdp, marker.x, marker.y, 60);
  // The conversation: a touch anywhere goes on, until it ends at the next checkpoint.
  const checkpoint = (p) => Number(p['-City_Story_CurrentCheckPoint'] || 0);
  const startPoint = checkpoint(before);
  const t = Date.now();
  let after = before;
  while (checkpoint(after) === startPoint) {
    if (Date.now() - t > 120000) fail(`touch: the first conversation did not end within 2 minutes (checkpoint ${startPoint})`);
    if (errors.length) fail('touch: ' + errors.join('; '));
    await touch(cdp, PHONE.width / 2, PHONE.height * 0.75, 40);
    await page.waitForTimeout(350);
    after = await prefs(page);
  }
  console.log(`browser-test: the first conversation took checkpoint ${startPoint} to ${checkpoint(after)}`);
  // Nothing acknowledged may be lost: wait until the store's copy is in IndexedDB, then reload.
  await page.waitForFunction(() => window.bazarcheh.saved(), null, { timeout: 10000 }).catch(() => fail('touch: the saved game never reached IndexedDB'));
  const saved = await prefs(page);
  await page.reload();
  await waitReady(page, errors, 'touch: after the reload');
  const reloaded = await prefs(page);
  for (const key of ['-City_Story_CurrentCheckPoint', '-City_Story_CurrentEpisode', '-Coin']) {
    if (saved[key] !== reloaded[key]) fail(`touch: after the reload ${key} is ${reloaded[key]}, was ${saved[key]}`);
  }
  console.log(`browser-test: touch ok: after the reload checkpoint ${checkpoint(reloaded)}, coins ${reloaded['-Coin'] ?? 'none yet'}; ` +
              `first interactive ${Math.round(firstInteractive)} ms; street frame interval p50 ${percentile(gaps, 0.5).toFixed(1)} ms, ` +
              `p99 ${percentile(gaps, 0.99).toFixed(1)} ms over ${gaps.length} frames`);
  await context.close();
}

async function pictures(browser, base) {
  fs.mkdirSync(picturesDir, { recursive: true });
  // A phone held upright gets the page that asks to turn it, over the game.
  {
    const { context, page } = await openPage(browser, base, '?nosw=1', { width: PHONE.height, height: PHONE.width }, false);
    const shown = await page.evaluate(() => getComputedStyle(document.getElementById('turn')).display);
    if (shown === 'none') fail('pictures: a page in portrait does not ask to turn the phone');
    await context.close();
  }
  // The phone at its pixel ratio; a tablet or a desktop window at one pixel a point.
  for (const [viewport, scale] of [[PHONE, 2], [{ width: 1560, height: 720 }, 1]]) {
    const { context, page, errors } = await openPage(browser, base, '?nosw=1', viewport, false, scale);
    const cdp = await context.newCDPSession(page);
    await waitReady(page, errors, 'pictures');
    const tapNamed = (name, seconds) => tapUntilGone(page, cdp, name, seconds, 'pictures');
    await page.waitForTimeout(1200);
    await tapNamed('TouchToContinue', 20);
    await tapNamed('Play', 20);
    await tapNamed('Continue', 60);
    await waitFor(page, 'Marker0', 60, 'pictures: the street');
    await page.waitForTimeout(1500);
    const file = path.join(picturesDir, `web-street-${viewport.width}x${viewport.height}.png`);
    await page.screenshot({ path: file });
    console.log('browser-test: picture ' + path.relative(root, file));
    await context.close();
  }
}

(async () => {
  const server = await serve();
  const base = `http://127.0.0.1:${server.address().port}`;
  let browser;
  try {
    browser = await playwright.chromium.launch({ executablePath: chromiumPath, headless: true,
      args: ['--autoplay-policy=no-user-gesture-required'] });
  } catch (e) {
    fail('the browser does not start: ' + e.message);
  }
  try {
    if (parts.includes('size')) pageSize();
    if (parts.includes('touch')) await touchPath(browser, base);
    if (parts.includes('offline')) await offline(browser, base);
    if (parts.includes('backend')) await backend(browser, base);
    if (parts.includes('pictures')) await pictures(browser, base);
    if (parts.includes('autoplay')) await autoplay(browser, base);
  } catch (e) {
    fail(e.stack || String(e));
  }
  await browser.close();
  server.close();
  console.log('browser-test: passed');
})();
