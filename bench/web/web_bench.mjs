// The web build's figures, in headless Chromium on this machine:
//   - the bytes a browser downloads before the first menu frame, raw and gzip-compressed (the
//     race's package follows while the player is in the menu), against the 20 MB budget, and
//     what the server sends before it on a first and on a second visit (the service worker's);
//   - the time from the start of the page load to the first menu frame (median of three fresh
//     loads);
//   - the frame rate while a Level race (bench/web/race.script, by the autopilot) runs, at a
//     phone's viewport of 360 x 640 CSS pixels at a pixel ratio of 2 (bench/web/desktop_race_fps.sh
//     measures the desktop build with the same script).
//
//   node bench/web/web_bench.mjs SITE_DIR
//   SKIDLOT_BENCH_PHONE=390x844@3 node bench/web/web_bench.mjs SITE_DIR    another phone
//
// Prints one "name value" line per figure.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';
import { phone, playRace, withPage as withPhonePage } from './race_run.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build-web/site');
// The phone: 360 x 640 CSS pixels at a pixel ratio of 2 unless SKIDLOT_BENCH_PHONE says
// otherwise (WIDTHxHEIGHT@RATIO, e.g. 390x844@3).
const PHONE = phone(process.env.SKIDLOT_BENCH_PHONE || '360x640@2');
const BUDGET = 20e6;  // bytes

function gz(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
}

function withPage(fn, url, beforeLoad = null) {
  return withPhonePage(PHONE, url, fn, beforeLoad);
}

async function main() {
  const server = await serve(site, [here]);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    // Which files come before the first menu frame, and how long that takes.
    const loads = [];
    const firstFrames = [];  // the splash's first frame: the game runs, its menu is still to come
    let before = [];
    for (let i = 0; i < 3; i++) {
      await withPage(async (page) => {
        await page.waitForFunction(() => window.skidlotMenuShownAt !== undefined, { timeout: 180000 });
        loads.push(await page.evaluate(() => window.skidlotMenuShownAt));
        firstFrames.push(await page.evaluate(() => (Module.skidlotSceneAt || {}).Splash));
        const fetched = await page.evaluate(() => window.skidlotMenuFiles);
        before = ['index.html', ...fetched.map((u) => new URL(u).pathname.slice(1))];
      }, base);
    }
    const files = [...new Set(before)].filter((f) => fs.existsSync(path.join(site, f)));
    let raw = 0;
    let packed = 0;
    for (const f of files) {
      raw += fs.statSync(path.join(site, f)).size;
      packed += gz(path.join(site, f));
    }
    // The race's package by its hashed names (the page's table of files).
    const table = JSON.parse(fs.readFileSync(path.join(site, 'index.html'), 'utf8').match(/var SITE = (\{.*\});/)[1]);
    const racePack = table.race.map((f) => table.files[f].url).filter((f) => !files.includes(f));
    const raceGz = racePack.reduce((n, f) => n + gz(path.join(site, f)), 0);
    loads.sort((a, b) => a - b);
    firstFrames.sort((a, b) => a - b);
    console.log(`before_menu_files ${files.join(',')}`);
    console.log(`before_menu_raw_mib ${(raw / 1048576).toFixed(2)}`);
    console.log(`before_menu_gzip_mib ${(packed / 1048576).toFixed(2)} (${(packed / 1e6).toFixed(2)} MB; budget 20 MB, ${packed <= BUDGET ? 'within' : 'OVER'})`);
    console.log(`race_content_gzip_mib ${(raceGz / 1048576).toFixed(2)} (${racePack.join(',')}, after the first menu frame)`);
    console.log(`first_frame_ms ${Math.round(firstFrames[1])} (the splash; median of ${firstFrames.map(Math.round).join(', ')})`);
    console.log(`first_menu_frame_ms ${Math.round(loads[1])} (median of ${loads.map(Math.round).join(', ')})`);

    // What the server sends before the first menu frame: on a first visit, and on a second one
    // once the service worker keeps the site.
    const visits = await withPage(async (page) => {
      await page.waitForFunction(() => window.skidlotMenuShownAt !== undefined, { timeout: 180000 });
      // Of the files asked for before the first menu frame (the race's package follows it).
      const menu = await page.evaluate(() => ({ files: window.skidlotMenuFiles,
                                                at: performance.timeOrigin + window.skidlotMenuShownAt }));
      const asked = new Set(['/', '/index.html', ...menu.files.map((u) => new URL(u).pathname)]);
      const first = server.log.filter((r) => asked.has(r.path) && r.at <= menu.at).reduce((n, r) => n + r.bytes, 0);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 120000 });
      server.resetSent();
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction(() => window.skidlotMenuShownAt !== undefined, { timeout: 180000 });
      return { first, second: server.sent() };
    }, base, () => server.resetSent());
    console.log(`first_visit_sent_mib ${(visits.first / 1048576).toFixed(2)} (bytes the server sent before the first menu frame; goal at most 8 MiB)`);
    console.log(`second_visit_sent_kb ${(visits.second / 1024).toFixed(1)} (the same after a reload, from the worker's copy; goal at most 100 KB)`);

    // The race's frame rate: the script writes the gaps between the frames drawn while the race
    // runs (race-frames.csv in the page's file system, label "race"); bench/web/race_fps.mjs
    // gives them at pixel ratios 1, 2 and 3.
    const race = await playRace(base, PHONE);
    const seconds = race.gaps.reduce((a, b) => a + b, 0) / 1000;
    console.log(`browser_race_fps ${(race.gaps.length / seconds).toFixed(1)} (headless Chromium, SwiftShader, ` +
                `${race.width}x${race.height} canvas, ${race.gaps.length} frames in ${seconds.toFixed(2)} s, ` +
                `world scale ${race.scaleAtEnd}%)`);
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
