// The browser's race frame rate at a phone's pixel ratios: the same Level race
// (bench/web/race.script, by the autopilot) in headless Chromium (SwiftShader) on a 390 x 844
// CSS pixel viewport at each pixel ratio, one fresh browser per ratio. For each it prints the
// frames a second at the median gap between frames and at the 95th percentile gap (the 5th
// percentile of the frame rate), over the whole run, the canvas's drawn size and the world scale
// the game chose for it (of the canvas's width, at the start of the timed driving and at its end),
// and the processor time the browser spent per frame (its GPU process, SwiftShader's threads
// included, and the page's renderer): on a loaded machine the frame rate follows the other
// work, the processor time per frame much less.
//
//   node bench/web/race_fps.mjs SITE_DIR [RATIO...]       (default ratios 1 2 3)
//   SKIDLOT_BENCH_VIEWPORT=360x640 node bench/web/race_fps.mjs SITE_DIR 2
//
// Prints one "browser_race_fps@RATIO ..." line per ratio.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../web/serve.mjs';
import { frameRates, phone, playRace } from './race_run.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || 'build-web/site');
const ratios = process.argv.length > 3 ? process.argv.slice(3) : ['1', '2', '3'];
const viewport = process.env.SKIDLOT_BENCH_VIEWPORT || '390x844';

async function main() {
  const server = await serve(site, [here]);
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    for (const ratio of ratios) {
      const race = await playRace(base, phone(`${viewport}@${ratio}`));
      const fps = frameRates(race.gaps);
      const ctx = race.context || {};
      console.log(`browser_race_fps@${ratio} median ${fps.median.toFixed(1)} p5 ${fps.p5.toFixed(1)} ` +
                  `mean ${fps.mean.toFixed(1)} world_scale_pct ${race.scaleAtEnd} ` +
                  `(${race.width}x${race.height} canvas for ${race.cssWidth}x${race.cssHeight} CSS px; ` +
                  `gaps median ${fps.medianMs.toFixed(1)} ms, 95th percentile ${fps.p95Ms.toFixed(1)} ms, ` +
                  `longest ${fps.longestMs.toFixed(1)} ms; ${fps.frames} frames in ${fps.seconds.toFixed(2)} s; ` +
                  `world scale ${race.scaleAtStart}% at the start of the timed driving; ` +
                  (race.cpuMsPerFrame === null ? '' :
                   `browser processor time ${race.cpuMsPerFrame.toFixed(1)} ms a frame (GPU process and page); `) +
                  `context antialias ${ctx.antialias} preserveDrawingBuffer ${ctx.preserveDrawingBuffer} ` +
                  `depth ${ctx.depth} alpha ${ctx.alpha})`);
    }
  } finally {
    server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
