// One Level race in headless Chromium (SwiftShader's WebGL 2) on a phone's viewport, played by
// bench/web/race.script through ?script=, and what it showed: the gaps between the frames the
// game drew while the race ran, the canvas's drawn and CSS sizes, the WebGL context's attributes
// and the scale the world was drawn at (the game's stats lines, at the start of the timed
// driving and at its end). The web benchmarks share it.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { createRequire } from 'node:module';

// The browser driver the browser test installs (npm ci in tests/web).
const testDir = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../tests/web');
export const puppeteer =
  (await import(pathToFileURL(createRequire(path.join(testDir, 'package.json')).resolve('puppeteer-core')))).default;

// A phone: WIDTHxHEIGHT@RATIO in CSS pixels (e.g. 390x844@3).
export function phone(described) {
  const m = String(described).match(/^(\d+)x(\d+)@(\d+(?:\.\d+)?)$/);
  if (!m) throw new Error(`a phone is WIDTHxHEIGHT@RATIO, not "${described}"`);
  return { width: Number(m[1]), height: Number(m[2]), deviceScaleFactor: Number(m[3]), isMobile: true, hasTouch: true };
}

// Runs fn(page) on a page of `url` in a fresh headless Chromium with a fresh profile.
export async function withPage(viewport, url, fn, beforeLoad = null) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'skidlot-bench-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
    if (beforeLoad) await beforeLoad(page);
    await page.goto(url, { waitUntil: 'load', timeout: 120000 });
    return await fn(page, browser);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

// The processor time (ms, all threads) the browser's GPU process and its page's renderer have
// used so far: what drawing in the browser costs, which a loaded machine's frame rate hides.
// Null where /proc cannot tell (not Linux).
function browserCpuMs(browser) {
  const read = (file) => { try { return fs.readFileSync(file, 'utf8'); } catch { return ''; } };
  const children = new Map();
  let entries;
  try {
    entries = fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d));
  } catch {
    return null;
  }
  for (const pid of entries) {
    const stat = read(`/proc/${pid}/stat`);
    const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(pid));
  }
  const tree = [];
  const walk = (pid) => (children.get(pid) || []).forEach((c) => { tree.push(c); walk(c); });
  walk(browser.process().pid);
  const msPerTick = 10;  // USER_HZ, 100 on Linux
  let ms = 0;
  for (const pid of tree) {
    if (!/--type=(gpu-process|renderer)/.test(read(`/proc/${pid}/cmdline`).replaceAll('\0', ' '))) continue;
    let tasks = [];
    try { tasks = fs.readdirSync(`/proc/${pid}/task`); } catch { continue; }
    for (const t of tasks) {
      const stat = read(`/proc/${pid}/task/${t}/stat`);
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (f.length > 12) ms += (Number(f[11]) + Number(f[12])) * msPerTick;
    }
  }
  return ms;
}

// The q-quantile (0..1) of sorted numbers, the nearest rank.
export function quantile(sorted, q) {
  return sorted[Math.min(sorted.length - 1, Math.max(0, Math.ceil(q * sorted.length) - 1))];
}

// A CSV of the game's (header line, then rows) as objects.
function rows(csv) {
  const [head, ...lines] = csv.trim().split('\n');
  const names = head.split(',');
  return lines.map((l) => Object.fromEntries(l.split(',').map((v, i) => [names[i], v])));
}

// Plays the race on `base` (the served site's address) at `viewport`. Returns the race's frame
// gaps in ms, the canvas in drawn and CSS pixels, the context's attributes, the world scale
// (in % of the canvas's width) at the start of the timed driving and at its end, and the
// browser's processor time per frame drawn over that driving (GPU process and renderer).
// SKIDLOT_WORLD_SCALE (e.g. 0.75) holds the world at that scale, as on the desktop, to compare
// figures at one scale.
export async function playRace(base, viewport) {
  const fixedScale = process.env.SKIDLOT_WORLD_SCALE;
  const before = fixedScale ? (page) => page.evaluateOnNewDocument((scale) => {
    window.Module = { preRun: [() => { ENV.SKIDLOT_WORLD_SCALE = scale; }] };
  }, fixedScale) : null;
  return withPage(viewport, base + 'index.html?script=race.script', async (page, browser) => {
    // The processor time over the timed driving: from the script's first stats line to its end.
    await page.waitForFunction(() => window.FS && FS.analyzePath('/race-stats.csv').exists,
                               { timeout: 420000, polling: 100 });
    const cpuAtStart = browserCpuMs(browser);
    const framesAtStart = await page.evaluate(() => Module.skidlotFrames);
    await page.waitForFunction(() => document.body.dataset.scriptStatus, { timeout: 420000, polling: 100 });
    const cpuAtEnd = browserCpuMs(browser);
    const framesAtEnd = await page.evaluate(() => Module.skidlotFrames);
    const status = await page.evaluate(() => document.body.dataset.scriptStatus);
    if (status !== 'ok') throw new Error(`the race script ended "${status}"`);
    const seen = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const b = c.getBoundingClientRect();
      const gl = c.getContext('webgl2');
      return { frames: FS.readFile('/race-frames.csv', { encoding: 'utf8' }),
               stats: FS.readFile('/race-stats.csv', { encoding: 'utf8' }),
               width: c.width, height: c.height, cssWidth: b.width, cssHeight: b.height,
               context: gl ? gl.getContextAttributes() : null };
    });
    const gaps = rows(seen.frames).filter((r) => r.label === 'race').map((r) => Number(r.frame_ms));
    if (!gaps.length) throw new Error('the race wrote no frame gaps');
    const scale = Object.fromEntries(rows(seen.stats).map((r) => [r.label, Number(r.world_scale_pct)]));
    return { gaps, width: seen.width, height: seen.height, cssWidth: seen.cssWidth, cssHeight: seen.cssHeight,
             context: seen.context, scaleAtStart: scale.start, scaleAtEnd: scale.race,
             cpuMsPerFrame: cpuAtStart === null ? null : (cpuAtEnd - cpuAtStart) / (framesAtEnd - framesAtStart) };
  }, before);
}

// The figures of one race's frame gaps: frames a second over the whole run, at the median gap
// and at the 95th percentile gap (the 5th percentile of the frame rate: the slow frames).
export function frameRates(gaps) {
  const sorted = [...gaps].sort((a, b) => a - b);
  const seconds = gaps.reduce((a, b) => a + b, 0) / 1000;
  const median = quantile(sorted, 0.5);
  const slow = quantile(sorted, 0.95);
  return { frames: gaps.length, seconds, mean: gaps.length / seconds, median: 1000 / median, medianMs: median,
           p5: 1000 / slow, p95Ms: slow, longestMs: sorted[sorted.length - 1] };
}
