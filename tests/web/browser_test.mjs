// The web build in a phone's browser: headless Chromium (WebGL 2 through SwiftShader) with a
// phone's viewport and touch plays the merge tutorial by touch (two taps on Buy, a drag to
// merge), reloads the page, exports the progress as a download, buys a car and imports the
// download by an upload, is killed and started again eleven minutes later by the page's clock
// (the offline income of the closed page is paid, through ?script=), runs a Level race by the
// autopilot through ?script= (whose first lines check the lot the export held), plays the
// built-in demo through ?demo, finds a broken and a missing script reported as failed, and
// last starts a race by touch and drifts by holding the finger down.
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
const site = path.resolve(process.argv[2] || 'build-web/site');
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

async function launch(profile) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // A phone's rule for sound: none before the player's first gesture.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--ignore-gpu-blocklist', '--enable-webgl', '--autoplay-policy=user-gesture-required'],
  });
}

// clockAheadSeconds: the page's wall clock runs that far ahead (time passed while it was closed).
async function openPage(browser, url, logName, clockAheadSeconds = 0) {
  const page = await browser.newPage();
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

// A point of the 1080 x 1920 layout in the page's CSS pixels.
async function layoutPoint(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (x / 1080) * r.width, y: r.top + (y / 1920) * r.height };
}

async function tap(page, x, y) {
  const p = await layoutPoint(page, x, y);
  await page.touchscreen.tap(p.x, p.y);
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

async function main() {
  const server = await serve(site, [scripts]);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidlot-browser-'));
  let browser = await launch(profile);
  try {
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
    check(Math.abs(layout.cssW / layout.cssH - 1080 / 1920) < 0.01 && layout.cssW <= PHONE.width &&
          layout.cssH <= PHONE.height && (layout.cssW === PHONE.width || layout.cssH === PHONE.height),
          `portrait canvas letterboxed into the screen (${layout.cssW}x${layout.cssH} CSS px)`);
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

    // A phone turned sideways still shows the whole game.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width });
    await sleep(1500);
    const sideways = await page.evaluate(() => {
      const b = document.getElementById('canvas').getBoundingClientRect();
      return { w: b.width, h: b.height, top: b.top, left: b.left };
    });
    check(sideways.h === PHONE.width && sideways.top >= 0 && sideways.left > 0,
          `sideways the game is shown whole (${sideways.w}x${sideways.h} CSS px)`);
    await shot(page, '04_sideways.png');
    await page.setViewport(PHONE);
    await sleep(1000);

    // 2. A reload keeps the lot.
    await page.reload({ waitUntil: 'load' });
    await waitMenu(page);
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
    check(exported !== '' && fs.statSync(path.join(downloads, exported)).size > 0,
          `the export is downloaded (${exported || 'no file'})`);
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
    await tap(page, 539, 1744);  // START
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
  } finally {
    await browser.close().catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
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
