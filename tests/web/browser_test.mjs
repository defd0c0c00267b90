// The web build in a phone's browser: headless Chromium (WebGL 2 through SwiftShader) with a
// phone's viewport and touch plays the merge tutorial by touch (two taps on Buy, a drag to
// merge), reloads the page, exports the progress as a download, buys a car and imports the
// download by an upload, is killed and started again eleven minutes later by the page's clock
// (the offline income of the closed page is paid, through ?script=), runs a Level race by the
// autopilot through ?script= (whose first lines check the lot the export held), plays the
// built-in demo through ?demo, finds a broken and a missing script reported as failed, and
// last starts a race by touch and drifts by holding the finger down.
//
// Around it, as a phone player meets the site: fresh profiles without WebGL 2 (English and
// Russian) and with IndexedDB blocked read their message on the page; the loading screen's bar
// at 10 Mbit/s with 40 ms of latency counts the bytes as sent up to the whole first download
// (at most 8 MiB); a failed download offers a retry that then starts the game; the manifest
// parses and its icons, the favicon and the apple-touch-icon are served; the service worker
// controls the page after a reload, which downloads at most 100 KB before the first menu frame;
// sideways shows the turn-your-phone hint; the browser is asked to keep the storage; with the
// server answering nothing of the site, a reload reaches the lot and plays a race (and Share
// reaches the browser's share sheet); a new build on the server is offered as an update, used on
// a tap, and leaves only its own cache.
//
//   node tests/web/browser_test.mjs SITE_DIR OUT_DIR
//
// Screenshots and the page's console go to OUT_DIR. Exits 0 when every check passes.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../../web/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const builtSite = path.resolve(process.argv[2] || 'build-web/site');
const out = path.resolve(process.argv[3] || 'build-web/browser-test');
const scripts = path.join(here, 'scripts');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(out, { recursive: true });

// A current phone: 390 x 844 CSS pixels at a pixel ratio of 3.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch(profile, extraArgs = []) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // A phone's rule for sound: none before the player's first gesture.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--enable-webgl', '--autoplay-policy=user-gesture-required',
           ...extraArgs],
  });
}

// clockAheadSeconds: the page's wall clock runs that far ahead (time passed while it was closed).
// before(page): set-up before the page loads (a language, a blocked API, a throttled network).
async function openPage(browser, url, logName, clockAheadSeconds = 0, before = null) {
  const page = await browser.newPage();
  if (before) await before(page);
  if (clockAheadSeconds) {
    await page.evaluateOnNewDocument((ms) => {
      const now = Date.now.bind(Date);
      Date.now = () => now() + ms;
    }, clockAheadSeconds * 1000);
  }
  await page.emulate({
    viewport: PHONE,
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
               'Chrome/120.0 Mobile Safari/537.36',
  });
  const log = fs.createWriteStream(path.join(out, logName), { flags: 'a' });
  page.lines = [];
  page.on('console', (m) => {
    log.write(m.text() + '\n');
    page.lines.push(m.text());
  });
  page.on('pageerror', (e) => log.write('page error: ' + e.message + '\n'));
  await page.goto(url, { waitUntil: 'load', timeout: 120000 });
  return page;
}

// A point of the 1080 x 1920 layout in the page's CSS pixels. The game fills the screen and lays
// its layout out in the middle, scaled to fit; what is anchored to the bottom edge (START and the
// modes: edge 'bottom') keeps its distance from the screen's bottom instead (the test's phone has
// no safe-area insets).
async function layoutPoint(page, x, y, edge = 'middle') {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const scale = Math.min(r.width / 1080, r.height / 1920);
  const left = r.left + (r.width - 1080 * scale) / 2, top = r.top + (r.height - 1920 * scale) / 2;
  const py = edge === 'bottom' ? r.top + r.height - (1920 - y) * scale : top + y * scale;
  return { x: left + x * scale, y: py };
}

async function tap(page, x, y, edge) {
  const p = await layoutPoint(page, x, y, edge);
  await page.touchscreen.tap(p.x, p.y);
}

// The RGBA bytes of a part of the page as the screen shows it (`clip` in CSS pixels), decoded by
// the page's own image decoder.
async function screenPixels(page, clip) {
  const png = await page.screenshot({ encoding: 'base64', clip });
  return Uint8Array.from(await page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return Array.from(g.getImageData(0, 0, c.width, c.height).data);
  }, png));
}

// How much of a band of rows of the page, as the screen shows it, is black (0..1): a strip
// `rows` CSS pixels high at the top or the bottom of the viewport.
async function blackShare(page, where, rows = 4) {
  const view = page.viewport();
  const y = where === 'top' ? 0 : view.height - rows;
  const px = await screenPixels(page, { x: 0, y, width: view.width, height: rows });
  let black = 0;
  for (let i = 0; i < px.length; i += 4) if (px[i] + px[i + 1] + px[i + 2] < 24) black++;
  return black / (px.length / 4);
}

async function drag(page, from, to, seconds) {
  const a = await layoutPoint(page, from[0], from[1]);
  const b = await layoutPoint(page, to[0], to[1]);
  await page.touchscreen.touchStart(a.x, a.y);
  const steps = 12;
  for (let i = 1; i <= steps; i++) {
    await sleep((seconds * 1000) / steps);
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / steps, a.y + ((b.y - a.y) * i) / steps);
  }
  await page.touchscreen.touchEnd();
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(out, name) });
}

// Waits for the page's script to end, with a screenshot every ten seconds; its status.
async function runScript(page, shotPrefix) {
  const started = Date.now();
  let n = 0;
  let status = '';
  while (!status && Date.now() - started < 420000) {
    await sleep(1000);
    status = await page.evaluate(() => document.body.dataset.scriptStatus || '');
    if (!status && (Date.now() - started) / 10000 >= n + 1)
      await shot(page, `${shotPrefix}_${String(++n).padStart(2, '0')}.png`);
  }
  return status || 'nothing';
}

async function waitMenu(page) {
  await page.waitForFunction(() => window.skidlotMenuShownAt !== undefined, { timeout: 180000 });
  return page.evaluate(() => window.skidlotMenuShownAt);
}

// The page's languages, as a phone set to that language reports them.
const inLanguage = (languages) => (page) => page.evaluateOnNewDocument((list) => {
  Object.defineProperty(navigator, 'languages', { get: () => list });
  Object.defineProperty(navigator, 'language', { get: () => list[0] });
}, languages);

// What the server sent of the files the page asked for before its first menu frame (the race's
// package, asked for at that frame, may be on its way by the time the test looks).
async function sentForMenu(server, page) {
  const menu = await page.evaluate(() => ({ files: window.skidlotMenuFiles,
                                            at: performance.timeOrigin + window.skidlotMenuShownAt }));
  const asked = new Set(['/', '/index.html', ...menu.files.map((u) => new URL(u).pathname)]);
  const before = server.log.filter((r) => asked.has(r.path) && r.at <= menu.at);
  fs.writeFileSync(path.join(out, 'sent-before-menu.json'), JSON.stringify({ before, all: server.log }, null, 1));
  return before.reduce((n, r) => n + r.bytes, 0);
}

// A fresh profile each: the messages a player reads before or instead of the game, and the
// loading screen.
async function freshProfiles(server, base) {
  const fresh = async (name, fn, extraArgs = []) => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidlot-fresh-'));
    const browser = await launch(profile, extraArgs);
    try {
      await fn(browser);
    } catch (e) {
      check(false, `${name}: ${e.message}`);
    } finally {
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
  const messageOf = (page) => page.evaluate(() => {
    const box = document.getElementById('fatal') || document.getElementById('notice');
    return { kind: document.body.dataset.pageMessage || '',
             text: box && box.style.display !== 'none' ? box.innerText : '' };
  });

  // No WebGL 2: the message, in the browser's language, and no download of the game.
  await fresh('no WebGL 2', async (browser) => {
    for (const [lang, words] of [['en-US', 'This browser cannot run the game'], ['ru-RU', 'Этот браузер не может запустить игру']]) {
      server.resetSent();
      const page = await openPage(browser, base, 'console-no-webgl2.txt', 0, inLanguage([lang]));
      await page.waitForFunction(() => document.body.dataset.pageMessage, { timeout: 20000 }).catch(() => {});
      await sleep(500);
      const m = await messageOf(page);
      const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => e.name));
      check(m.kind === 'no-webgl2' && m.text.includes(words) && /WebGL 2/.test(m.text),
            `without WebGL 2 the page says so (${lang}: "${m.text.replace(/\n/g, ' / ')}")`);
      check(!fetched.some((u) => /\.(wasm|data)$/.test(u)), `without WebGL 2 nothing of the game is downloaded (${lang})`);
      await shot(page, `00_no_webgl2_${lang}.png`);
      await page.close();
    }
  }, ['--disable-webgl2']);

  // IndexedDB blocked (private browsing, blocked site data): the game plays and the page and the
  // lot say that nothing is kept.
  await fresh('IndexedDB blocked', async (browser) => {
    server.resetSent();
    const page = await openPage(browser, base, 'console-no-storage.txt', 0, async (p) => {
      await inLanguage(['es-ES'])(p);
      await p.evaluateOnNewDocument(() => {
        IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
      });
    });
    await waitMenu(page);
    const m = await messageOf(page);
    // A first visit: what the server sent before the first menu frame.
    const sentBeforeMenu = await sentForMenu(server, page);
    check(sentBeforeMenu <= 8 * 1048576,
          `a first visit downloads at most 8 MiB before the first menu frame (${(sentBeforeMenu / 1048576).toFixed(2)} MiB sent)`);
    await sleep(2500);  // the lot's own notice at its first tick
    check(m.kind === 'storage-unavailable' && m.text.includes('El progreso no se guardará en este navegador'),
          `with IndexedDB blocked the page says progress is not kept ("${m.text.replace(/\n/g, ' / ')}")`);
    const faults = await page.evaluate(() => Module.skidlotStorageFaults);
    check(faults > 0, `the game is told of the storage faults (${faults}), for its notice on the lot`);
    await shot(page, '00_no_storage_es.png');
    await page.close();
  });

  // The storage fills up while the player plays: the page says progress is not kept, and says
  // so again once writing works.
  await fresh('storage full', async (browser) => {
    const page = await openPage(browser, base, 'console-storage-full.txt');
    await waitMenu(page);
    await page.waitForFunction(() => Module.skidlotStored() && Module.skidlotSyncs > 0, { timeout: 30000 });
    await page.evaluate(() => {
      const put = IDBObjectStore.prototype.put;
      window.skidlotFull = true;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.skidlotFull) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    const full = await page.waitForFunction(() => document.body.dataset.pageMessage === 'storage-failing', { timeout: 30000 })
      .then(() => page.evaluate(() => document.getElementById('notice').innerText.replace(/\n+/g, ' / ')), () => '');
    await shot(page, '00_storage_full.png');
    await page.evaluate(() => { window.skidlotFull = false; });
    const back = await page.waitForFunction(() => document.body.dataset.pageMessage === 'storage-ok', { timeout: 30000 })
      .then(() => page.evaluate(() => document.getElementById('notice').innerText.replace(/\n+/g, ' / ')), () => '');
    check(/Progress will not be kept in this browser/.test(full) && /Progress is kept again/.test(back),
          `a full storage is told, and again when it clears ("${full}", then "${back}")`);
    await page.close();
  });

  // The loading screen at a phone's network: the bar counts the bytes as sent up to the whole
  // download, and the first menu needs at most 8 MiB of them.
  await fresh('loading screen', async (browser) => {
    let cdp = null;
    const page = await openPage(browser, 'about:blank', 'console-loading.txt', 0, async (p) => {
      await inLanguage(['ja-JP'])(p);
      cdp = await p.target().createCDPSession();
      await cdp.send('Network.enable');
      // DevTools' throttling may ask for files uncompressed; a phone asks for gzip.
      await cdp.send('Network.setAcceptedEncodings', { encodings: ['gzip', 'deflate', 'br'] }).catch(() => {});
      await cdp.send('Network.emulateNetworkConditions',
                     { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 });
    });
    server.resetSent();
    await page.goto(base, { waitUntil: 'domcontentloaded' });
    const samples = [];
    let shotTaken = false;
    const started = Date.now();
    while (Date.now() - started < 120000) {
      const state = await page.evaluate(() => ({ loaded: Number(document.body.dataset.loadedBytes || 0),
                                                 total: Number(document.body.dataset.totalBytes || 0),
                                                 stage: document.body.dataset.loading || '',
                                                 words: document.getElementById('words').textContent,
                                                 amount: document.getElementById('amount').textContent,
                                                 bar: document.getElementById('fill').style.width }));
      samples.push(state);
      if (!shotTaken && state.total && state.loaded > state.total * 0.3) {
        shotTaken = true;
        await shot(page, '00_loading_ja.png');
      }
      if (state.stage !== 'downloading' && state.stage !== '') break;
      await sleep(200);
    }
    const last = samples[samples.length - 1];
    const middle = samples.filter((x) => x.loaded > 0 && x.loaded < x.total);
    const rising = samples.every((x, i) => i === 0 || x.loaded >= samples[i - 1].loaded);
    check(middle.length >= 5 && rising && last.loaded === last.total && last.total > 0,
          `the loading bar rises with the bytes (${middle.length} steps between 0 and ${last.total}, last "${last.amount}")`);
    check(middle.some((x) => x.words === 'ゲームをダウンロード中…' && /MB$/.test(x.amount)),
          `the loading screen speaks the browser's language ("${middle.length ? middle[0].words + ' ' + middle[0].amount : ''}")`);
    await waitMenu(page);
    check(last.total <= 8 * 1048576, `the bar counts at most 8 MiB as sent (${(last.total / 1048576).toFixed(2)} MiB)`);
    await page.close();
  });

  // A download that breaks: the loading screen says so and its retry starts the game.
  await fresh('retry', async (browser) => {
    // Every request for the game's code breaks until the test mends the server (the browser
    // itself tries a broken request again once).
    server.failNext = (rel) => /\/skidlot\.[0-9a-f]{10}\.wasm$/.test(rel);
    const page = await openPage(browser, base, 'console-retry.txt');
    const stage = await page.waitForFunction(() => document.body.dataset.loading === 'failed', { timeout: 60000 })
      .then(() => 'failed', () => 'no failure shown');
    await shot(page, '00_download_failed.png');
    const retry = await page.evaluate(() => {
      const b = document.getElementById('retry');
      return b.offsetParent !== null ? b.textContent : '';
    });
    check(stage === 'failed' && retry === 'Try again', `a failed download shows its error and a retry (${stage}, button "${retry}")`);
    server.failNext = null;
    await page.click('#retry');
    const menu = await waitMenu(page).then(() => true, () => false);
    check(menu, 'the retry downloads the rest and the menu comes');
    await page.close();
  });
  server.failNext = null;

  await fresh('two tabs', (browser) => twoTabs(browser, base));
}

// Two tabs of one profile: A buys a car; B opens, loads nothing and offers to take over; taking
// over makes A save, stop and say so; B buys a car; both reload and find both cars.
async function twoTabs(browser, base) {
  const countCars = async (p, logName) => {
    p = p || await browser.newPage();
    await p.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const lines = [];
    p.removeAllListeners('console');
    p.on('console', (m) => { lines.push(m.text()); fs.appendFileSync(path.join(out, logName), m.text() + '\n'); });
    await p.goto(base + 'index.html?script=count_cars.script', { waitUntil: 'load', timeout: 120000 });
    const status = await runScript(p, 'count');
    // The dump's own lines (the script's whole log comes again in its closing message).
    const dumped = lines.filter((l) => !l.startsWith('skidlot script')).join('\n');
    const cars = (dumped.match(/^\s*carLevel text="\d+"/gm) || []).length;
    await p.close();
    return status === 'ok' ? cars : -1;
  };
  const before = await countCars(null, 'console-tabs.txt');
  const tabA = await openPage(browser, base, 'console-tab-a.txt');
  await waitMenu(tabA);
  await sleep(2500);
  await tap(tabA, 600, 1460);  // Buy
  await sleep(1500);
  await tabA.waitForFunction(() => Module.skidlotStored(), { timeout: 30000 });
  const tabB = await openPage(browser, base, 'console-tab-b.txt');
  const told = await tabB.waitForFunction(() => document.body.dataset.pageMessage === 'other-tab', { timeout: 60000 })
    .then(() => true, () => false);
  const notice = await tabB.evaluate(() => document.getElementById('othertab').innerText.replace(/\n+/g, ' / '));
  await sleep(1000);
  const bIdle = await tabB.evaluate(() => window.skidlotMenuShownAt === undefined && !Module.skidlotSyncs);
  await shot(tabB, '11_second_tab.png');
  check(told && /open in another tab/.test(notice) && /Play here/.test(notice) && bIdle,
        `a second tab loads nothing and says the game is open in another tab ("${notice}")`);
  await tabB.click('#othertab button');
  await waitMenu(tabB);
  const handed = await tabA.waitForFunction(() => Module.skidlotHandedOver === true &&
                                            document.body.dataset.pageMessage === 'other-tab', { timeout: 30000 })
    .then(() => true, () => false);
  await shot(tabA, '11_first_tab_taken_over.png');
  check(handed, 'taking over makes the first tab save, stop writing and show the notice');
  await sleep(2500);
  await tap(tabB, 600, 1460);  // Buy
  await sleep(1500);
  await tabB.waitForFunction(() => Module.skidlotStored(), { timeout: 30000 });
  const afterB = await countCars(tabB, 'console-tabs.txt');  // B reloads
  const afterA = await countCars(tabA, 'console-tabs.txt');  // then A
  check(before >= 0 && afterB === before + 2 && afterA === before + 2,
        `no purchase is lost: ${before} cars, A buys, B takes over and buys, and both reload to ${afterB} and ${afterA}`);
}

// The installable site: the manifest parses with what a home screen needs, and every icon it
// names, the favicon and the apple-touch-icon are served as images of their size.
async function checkInstallable(page) {
  const report = await page.evaluate(async () => {
    const link = document.querySelector('link[rel=manifest]');
    const manifest = await (await fetch(link.href)).json();
    const images = [...manifest.icons.map((i) => new URL(i.src, link.href).href),
                    document.querySelector('link[rel=apple-touch-icon]').href, new URL('favicon.ico', location.href).href];
    const sizes = [];
    for (const url of images) {
      const r = await fetch(url);
      const bitmap = r.ok ? await createImageBitmap(await r.blob()) : null;
      sizes.push(bitmap ? `${bitmap.width}x${bitmap.height}` : `HTTP ${r.status}`);
    }
    // How the server lets a browser keep them: the hashed files for good, the rest asked again.
    const policy = {};
    for (const url of [Module.locateFile('skidlot.wasm'), Module.locateFile('menu.data'), 'index.html', 'sw.js'])
      policy[url.replace(/\.[0-9a-f]{10}\./, '.<hash>.')] = (await fetch(url, { cache: 'no-store' })).headers.get('cache-control');
    return { manifest, sizes, policy };
  });
  const p = report.policy;
  check(/immutable/.test(p['skidlot.<hash>.wasm']) && /max-age=31536000/.test(p['menu.<hash>.data']) &&
        p['index.html'] === 'no-cache' && p['sw.js'] === 'no-cache',
        `hashed files are kept for a year, the page and the worker revalidated (${JSON.stringify(p)})`);
  const m = report.manifest;
  check(m.name === 'Skid Lot' && m.short_name && m.display === 'standalone' && m.orientation === 'portrait' &&
        /^#[0-9a-f]{6}$/i.test(m.theme_color) && /^#[0-9a-f]{6}$/i.test(m.background_color) && m.start_url,
        `the manifest parses with name, short name, standalone, portrait, colours and start URL`);
  // The favicon holds 16, 32 and 48 px images; the browser decodes one of them.
  const wanted = [...m.icons.map((i) => i.sizes), '180x180', /^(16x16|32x32|48x48)$/];
  check(m.icons.some((i) => i.purpose === 'maskable') &&
        report.sizes.every((x, i) => (wanted[i] instanceof RegExp ? wanted[i].test(x) : x === wanted[i])),
        `its icons, the apple-touch-icon and the favicon are served (${report.sizes.join(', ')})`);
}

async function main() {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'skidlot-site-'));
  // (Times kept: the server sends a gzip copy only when it is not older than its file.)
  fs.cpSync(builtSite, site, { recursive: true, preserveTimestamps: true });  // a copy: the test puts a "new build" on it
  const server = await serve(site, [scripts]);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidlot-browser-'));
  if (!process.env.SKIDLOT_WEB_TEST_MAIN_ONLY) await freshProfiles(server, base);
  let browser = await launch(profile);
  try {
    if (process.env.SKIDLOT_WEB_TEST_FRESH_ONLY) throw new Error('only the fresh profiles were asked for');
    // 1. A new player: the merge tutorial by touch.
    let page = await openPage(browser, base, 'console-tutorial.txt');
    const menuMs = await waitMenu(page);
    console.log(`first menu frame ${Math.round(menuMs)} ms after the page started loading`);
    const layout = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const b = c.getBoundingClientRect();
      return { cssW: b.width, cssH: b.height, w: c.width, h: c.height, dpr: window.devicePixelRatio,
               scrollable: document.documentElement.scrollHeight > window.innerHeight };
    });
    check(layout.cssW === PHONE.width && layout.cssH === PHONE.height,
          `the game fills the whole screen (${layout.cssW}x${layout.cssH} CSS px)`);
    check(Math.abs(layout.w - layout.cssW * layout.dpr) <= 2 && Math.abs(layout.h - layout.cssH * layout.dpr) <= 2,
          `canvas drawn at the device pixel ratio (${layout.w}x${layout.h} at ${layout.dpr})`);
    check(!layout.scrollable, 'the page does not scroll');
    const missingFonts = page.lines.filter((l) => /FontLibrary: no font/.test(l));
    check(missingFonts.length === 0, `every face of the font chain ships with the site (${missingFonts.join('; ') || 'none missing'})`);
    const held = await page.evaluate(() => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      document.getElementById('canvas').dispatchEvent(e);
      return e.defaultPrevented;
    });
    check(held, 'a long press opens no context menu');
    await sleep(2500);  // the tutorial's hand shows on the Buy button
    await shot(page, '01_menu_fresh.png');
    // A 19.5:9 phone shows no black bars: the top and bottom rows show the lot's picture.
    const blackTop = await blackShare(page, 'top'), blackBottom = await blackShare(page, 'bottom');
    check(blackTop < 0.05 && blackBottom < 0.05,
          `no black bars on a ${PHONE.width}x${PHONE.height} phone (black: ${Math.round(blackTop * 100)} % of the top rows, ${Math.round(blackBottom * 100)} % of the bottom rows)`);
    // A notch and a home bar (as a phone's browser reports them in env(safe-area-inset-*)): the
    // page hands them to the game, whose wallet moves down out of the notch's rows.
    const notchRows = 40;
    const walletRows = () => screenPixels(page, { x: 0, y: 0, width: PHONE.width, height: notchRows });
    const beforeNotch = await walletRows();
    await page.addStyleTag({ content: '#safearea { padding: 47px 0 34px 0 !important; }' });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await sleep(1000);
    const insets = await page.evaluate(() => window.skidlotSafeArea);
    const afterNotch = await walletRows();
    let moved = 0;
    for (let i = 0; i < beforeNotch.length; i += 4)
      if (Math.abs(beforeNotch[i] - afterNotch[i]) + Math.abs(beforeNotch[i + 1] - afterNotch[i + 1]) +
          Math.abs(beforeNotch[i + 2] - afterNotch[i + 2]) > 60) moved++;
    const changed = moved / (beforeNotch.length / 4);
    await shot(page, '01b_menu_notch.png');
    // The lot's picture and the tutorial's dimming stay under the notch; only the wallet's pills,
    // icons and figures leave these rows (about a tenth of them). Insets the game ignored change
    // nothing there.
    check(JSON.stringify(insets) === '[47,0,34,0]' && changed > 0.03,
          `the page hands the safe area to the game and the wallet leaves the notch (insets ${JSON.stringify(insets)}, ${Math.round(changed * 100)} % of the notch's rows changed)`);
    await page.addStyleTag({ content: '#safearea { padding: 0 !important; }' });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await sleep(1000);
    const audioState = () => page.evaluate(() => {
      const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
      return ctx ? ctx.state : 'none';
    });
    // Headless Chromium may open the sound before any gesture; the audio is put back into the
    // locked state a phone starts in, and the page's own first-touch handler must open it.
    await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.suspend());
    const audioBefore = await audioState();
    await tap(page, 600, 1460);  // Buy
    await sleep(1200);
    const audioAfter = await audioState();
    check(audioBefore === 'suspended' && audioAfter === 'running',
          `sound starts with the first touch (audio context ${audioBefore}, then ${audioAfter})`);
    await tap(page, 600, 1460);  // Buy again
    await sleep(1200);
    await shot(page, '02_two_cars.png');
    await drag(page, [540, 520], [270, 520], 0.4);  // the second car onto the first
    await sleep(1500);
    await shot(page, '03_merged.png');
    const stored = await page.waitForFunction(() => Module.skidlotStored() && Module.skidlotSyncs > 0, { timeout: 30000 })
      .then(() => true, () => false);
    check(stored, 'the progress is written through to IndexedDB');
    const persisted = await page.waitForFunction(() => Module.skidlotPersisted !== undefined, { timeout: 10000 })
      .then(() => page.evaluate(() => Module.skidlotPersisted), () => 'never asked');
    check(persisted !== 'never asked', `the browser is asked to keep the progress once it is stored (answer: ${persisted})`);
    await checkInstallable(page);
    const controlled = await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 })
      .then(() => true, () => false);
    check(controlled, 'the service worker keeps the site and takes the page over');

    // A phone turned sideways still shows the whole game.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await sleep(1500);
    const sideways = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { w: b.width, h: b.height, top: b.top, left: b.left };
    });
    check(sideways.w === PHONE.height && sideways.h === PHONE.width && sideways.top === 0 && sideways.left === 0,
          `sideways the game is shown whole, filling the screen (${sideways.w}x${sideways.h} CSS px)`);
    const hint = () => page.evaluate(() => {
      const t = document.getElementById('turn');
      return getComputedStyle(t).display !== 'none' ? t.innerText.trim() : '';
    });
    const sidewaysHint = await hint();
    check(/Turn your phone upright/.test(sidewaysHint), `sideways a hint asks to turn the phone ("${sidewaysHint}")`);
    await shot(page, '04_sideways.png');
    await page.setViewport(PHONE);
    await sleep(1000);
    check(await hint() === '', 'upright the hint is gone');

    // 2. A reload keeps the lot; the page, the game and its content now come from the worker.
    server.resetSent();
    await page.reload({ waitUntil: 'load' });
    await waitMenu(page);
    const secondVisit = server.sent();
    check(secondVisit <= 100 * 1024, `a second visit downloads at most 100 KB before the first menu frame (${(secondVisit / 1024).toFixed(1)} KB)`);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'after a reload the worker controls the page');
    await sleep(2500);
    await shot(page, '05_after_reload.png');
    await page.waitForFunction(() => Module.skidlotStored(), { timeout: 30000 });

    // The settings page's export is a download of the progress file; a car bought after it is
    // gone again once that file is uploaded by the import (the race script checks the lot).
    const downloads = path.join(out, 'downloads');
    fs.mkdirSync(downloads, { recursive: true });
    const cdp = await browser.target().createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await tap(page, 990, 1121);  // the gear
    await sleep(1500);
    await shot(page, '05b_settings.png');
    await tap(page, 539, 1345);  // Export progress
    let exported = '';
    for (let i = 0; i < 40 && !exported; i++) {
      await sleep(500);
      exported = fs.readdirSync(downloads).find((f) => !f.endsWith('.crdownload')) || '';
    }
    check(exported === 'skidlot-progress.skidlot' && fs.statSync(path.join(downloads, exported)).size > 0,
          `the export is downloaded as skidlot-progress.skidlot (${exported || 'no file'})`);
    await tap(page, 960, 285);  // close the page
    await sleep(30000);  // the lot earns the price of the next car (about 15 s at 77 a second)
    await tap(page, 600, 1460);  // Buy: a car the export does not hold
    await sleep(1500);
    await shot(page, '05c_bought_after_export.png');
    await tap(page, 990, 1121);
    await sleep(1500);
    if (exported) {
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }),
                                           tap(page, 539, 1497)]);  // Import progress
      await chooser.accept([path.join(downloads, exported)]);
      await sleep(3000);
      await shot(page, '05d_imported.png');
    }
    await page.waitForFunction(() => Module.skidlotStored(), { timeout: 30000 });

    // 3. The browser is killed and started again eleven minutes later (the page's clock runs
    // ahead): the lot pays the offline income of the time the page was closed.
    browser.process().kill('SIGKILL');
    await sleep(1000);
    browser = await launch(profile);
    page = await openPage(browser, base + 'index.html?script=offline_income.script', 'console-offline.txt', 700);
    await waitMenu(page);
    await sleep(1500);
    await shot(page, '06_offline_income.png');
    const offline = await runScript(page, 'offline');
    check(offline === 'ok', `the offline income of the closed page is paid (script "${offline}"; log in console-offline.txt)`);
    await page.waitForFunction(() => Module.skidlotStored(), { timeout: 30000 });
    await page.close();

    // 4. The cars are still there, and a Level race by the autopilot plays to its results.
    page = await openPage(browser, base + 'index.html?script=level_race.script', 'console-race.txt', 700);
    await waitMenu(page);
    const race = await runScript(page, 'race');
    await shot(page, '07_race_end.png');
    check(race === 'ok', `the Level race script ends "ok" (got "${race}"; log in console-race.txt)`);
    // The autopilot drifts every corner on time: each "Perfect!" is a light vibration.
    const vibrations = await page.evaluate(() => Module.skidlotVibrations || []);
    check(vibrations.length > 0 && vibrations.every((ms) => ms === 15 || ms === 120),
          `the race vibrates on "Perfect!" (${vibrations.length} times: ${[...new Set(vibrations)].join(', ')} ms)`);
    await page.close();

    // 5. ?demo plays the built-in demo (a new player in a folder of its own) to its end.
    page = await openPage(browser, base + 'index.html?demo', 'console-demo.txt', 700);
    await waitMenu(page);
    const demo = await runScript(page, 'demo');
    check(demo === 'ok', `the demo plays to its end (got "${demo}"; log in console-demo.txt)`);
    await page.close();

    // 6. A script that does not parse, and one that is not there, end "failed".
    for (const name of ['broken.script', 'missing.script']) {
      page = await openPage(browser, base + 'index.html?script=' + name, 'console-bad-scripts.txt', 700);
      const bad = await page.waitForFunction(() => document.body.dataset.scriptStatus, { timeout: 120000 })
        .then(() => page.evaluate(() => document.body.dataset.scriptStatus), () => 'nothing');
      check(bad === 'failed', `?script=${name} ends "failed" (got "${bad}")`);
      await page.close();
    }

    // 7. A race by touch: START, the track's START, then the car drifts while the finger is
    // held and straightens when it lifts.
    page = await openPage(browser, base, 'console-touch-race.txt', 700);
    await waitMenu(page);
    await sleep(3000);
    await shot(page, '08_menu_before_touch_race.png');
    await tap(page, 539, 1744, 'bottom');  // START
    await sleep(1500);
    await shot(page, '08b_track_choice.png');
    await tap(page, 539, 1555);  // the track's START
    const raced = await page.waitForFunction(() => /^Race/.test(Module.skidlotScene), { timeout: 60000 })
      .then(() => true, () => false);
    check(raced, `touch starts a race (scene ${await page.evaluate(() => Module.skidlotScene)})`);
    if (raced) {
      await sleep(6000);  // the countdown
      for (let i = 0; i < 4; i++) {
        const p = await layoutPoint(page, 540, 1200);
        await page.touchscreen.touchStart(p.x, p.y);
        await sleep(700);
        await shot(page, `08c_touch_race_hold_${i + 1}.png`);
        await page.touchscreen.touchEnd();
        await sleep(900);
      }
    }
    await page.close();

    // 8. Offline: the server answers nothing of the site (the test's scripts still come). The
    // page, the game and the race come from the worker's copy, with the player's lot; Share hands
    // its text to the browser's share sheet.
    server.failNext = (rel) => !rel.endsWith('.script');
    page = await openPage(browser, base + 'index.html?script=offline_race.script', 'console-offline-race.txt', 700, (p) =>
      p.evaluateOnNewDocument(() => {
        navigator.share = (data) => { window.skidlotShareSheet = data; return Promise.resolve(); };
      }));
    const offlineRace = await runScript(page, 'offline_race');
    await shot(page, '09_offline_race_end.png');
    check(offlineRace === 'ok', `offline, a reload reaches the lot and plays a race (script "${offlineRace}"; log in console-offline-race.txt)`);
    const sheet = await page.evaluate(() => window.skidlotShareSheet && window.skidlotShareSheet.text);
    check(typeof sheet === 'string' && sheet.length > 10, `Share opens the browser's share sheet with the text ("${sheet}")`);
    await page.close();
    server.failNext = null;

    // 9. A new build on the server: offered as an update while the old one plays, used on a tap,
    // and then the only cache.
    const oldVersion = JSON.parse(fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const VERSION = ("[0-9a-f]+")/)[1]);
    const newVersion = 'b' + oldVersion.slice(1).split('').reverse().join('');
    for (const f of ['sw.js', 'index.html']) {
      const file = path.join(site, f);
      fs.writeFileSync(file, fs.readFileSync(file, 'utf8').split(oldVersion).join(newVersion));
    }
    page = await openPage(browser, base, 'console-update.txt', 700);
    await waitMenu(page);
    const offered = await page.waitForFunction(() => document.body.dataset.pageMessage === 'update-ready', { timeout: 60000 })
      .then(() => true, () => false);
    const running = await page.evaluate(() => Module.skidlotSite.version);
    await shot(page, '10_update_ready.png');
    check(offered && running === oldVersion, `a new build is offered as an update while the old one plays (${running})`);
    if (offered) {
      await Promise.all([page.waitForNavigation({ timeout: 60000 }).catch(() => {}), page.click('#update')]);
      await waitMenu(page);
      const after = await page.evaluate(async () => ({ version: Module.skidlotSite.version, caches: await caches.keys() }));
      check(after.version === newVersion && after.caches.join() === 'skidlot-' + newVersion,
            `a tap starts the new build, and only its cache is left (${after.version}; ${after.caches.join(', ')})`);
    }
    await page.close();
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(site, { recursive: true, force: true });
  }
  if (failures.length) {
    console.log(`${failures.length} check(s) failed; screenshots and logs in ${out}`);
    process.exit(1);
  }
  console.log(`every check passed; screenshots and logs in ${out}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
