// The web build's figures, in headless Chromium on this machine:
//   - the bytes a browser downloads before the first menu frame, raw and gzip-compressed (the
//     race's package follows while the player is in the menu), against the 20 MB budget;
//   - the time from the start of the page load to the first menu frame (median of three fresh
//     loads);
//   - the frame rate while a Level race (bench/web/race.script, by the autopilot) is on the
//     screen, at a phone's viewport of 360 x 640 CSS pixels at a pixel ratio of 2.
//
//   node bench/web/web_bench.mjs SITE_DIR
//
// Prints one "name value" line per figure.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { serve } from '../../tests/web/server.mjs';

// The browser driver the browser test installs (npm ci in tests/web).
const testDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../tests/web');
const puppeteer = (await import(pathToFileURL(createRequire(path.join(testDir, 'package.json')).resolve('puppeteer-core')))).default;

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build-web/site');
const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const BUDGET = 20 * 1024 * 1024;

function gz(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
}

async function withPage(fn, url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidlot-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    const requested = [];
    page.on('request', (r) => requested.push(r.url()));
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    return await fn(page, requested);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const server = await serve(site, [here]);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    // Which files come before the first menu frame, and how long that takes.
    const loads = [];
    let before = [];
    for (let i = 0; i < 3; i++) {
      await withPage(async (page, requested) => {
        await page.waitForFunction(() => window.skidlotMenuShownAt !== undefined, { timeout: 180000 });
        loads.push(await page.evaluate(() => window.skidlotMenuShownAt));
        before = requested.map((u) => new URL(u).pathname.slice(1) || 'index.html');
      }, base);
    }
    const files = [...new Set(before)].filter((f) => fs.existsSync(path.join(site, f)));
    let raw = 0;
    let packed = 0;
    for (const f of files) {
      raw += fs.statSync(path.join(site, f)).size;
      packed += gz(path.join(site, f));
    }
    const racePack = ['race-data.js', 'race.data'].filter((f) => !files.includes(f));
    const raceGz = racePack.reduce((n, f) => n + gz(path.join(site, f)), 0);
    loads.sort((a, b) => a - b);
    console.log(`before_menu_files ${files.join(',')}`);
    console.log(`before_menu_raw_mb ${(raw / 1048576).toFixed(2)}`);
    console.log(`before_menu_gzip_mb ${(packed / 1048576).toFixed(2)} (budget 20, ${packed <= BUDGET ? 'within' : 'OVER'})`);
    console.log(`race_content_gzip_mb ${(raceGz / 1048576).toFixed(2)} (${racePack.join(',')}, after the first menu frame)`);
    console.log(`first_menu_frame_ms ${Math.round(loads[1])} (median of ${loads.map(Math.round).join(', ')})`);

    // The race's frame rate: browser frames counted for 15 s once the race scene has run 8 s.
    const fps = await withPage(async (page) => {
      await page.waitForFunction(() => /^Race|^Run|^Level/.test(window.Module && Module.skidlotScene || '') ||
                                       (window.Module && Module.skidlotScene && Module.skidlotScene !== 'MainMenu' &&
                                        Module.skidlotScene !== 'Splash' && Module.skidlotScene !== 'Loading'),
                                 { timeout: 300000, polling: 200 });
      const scene = await page.evaluate(() => Module.skidlotScene);
      await new Promise((r) => setTimeout(r, 8000));
      // The game's own frames (the page's animation frames go on when the game's loop ends).
      const rate = await page.evaluate(() => new Promise((resolve) => {
        const frames = Module.skidlotFrames;
        const start = performance.now();
        setTimeout(() => resolve((Module.skidlotFrames - frames) / ((performance.now() - start) / 1000)), 15000);
      }));
      return { scene, rate };
    }, base + 'index.html?script=race.script');
    console.log(`browser_race_fps ${fps.rate.toFixed(1)} (scene ${fps.scene}, ${PHONE.width * 2}x${PHONE.height * 2} pixels, SwiftShader)`);
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
