// The richest region's frame cost in the browser beside the native build, in one run (./shoal
// bench runs it). Both play the same save (the benchmarks' seed, through the page's own store) on
// the phone's 1080 x 1920 pixels, the page as 540 x 960 points at two pixels per point, and both
// give the main thread's time per frame for the step and the draw calls, median over the frames
// after a warm-up. The native run steps the game by the page's own median frame interval, since
// a longer frame runs more of the game's fixed physics steps.
//
// usage: node frame-cost-bench.cjs [--frames=N] [--warm-up=N]
"use strict";
const {execFileSync} = require("node:child_process");
const path = require("node:path");
const {serveSite, launchBrowser, openGame, richestRegionSave, startFromSave, expectPlaying,
       frameCosts, median} = require("./support.cjs");

const repository = path.resolve(__dirname, "../../..");
const nativeBench = process.env.SHOAL_NATIVE_FRAME ||
                    path.join(repository, "build/release/bench/shoal_native_frame");
const page = {viewport: {width: 540, height: 960}, deviceScaleFactor: 2, isMobile: true,
              hasTouch: true};
const goal = 2;

function option(name, fallback) {
  const given = process.argv.find((argument) => argument.startsWith(`--${name}=`));
  const value = given ? Number(given.slice(name.length + 3)) : fallback;
  if (!Number.isInteger(value) || value < 1) {
    throw new Error(`--${name} must be a whole number above 0`);
  }
  return value;
}

// The page's medians, after checking that it really played the save it was given.
async function measurePage(browser, url, save, counts) {
  const context = await browser.newContext(page);
  try {
    await startFromSave(context, save);
    const game = await openGame(context, url);
    const costs = await frameCosts(game, counts);
    await expectPlaying(game, save);
    const frame = costs.step.map((step, i) => step + costs.compose[i] + costs.glCalls[i]);
    return {step: median(costs.step), compose: median(costs.compose),
            glCalls: median(costs.glCalls), frame: median(frame),
            interval: median(costs.interval)};
  } finally {
    await context.close();
  }
}

function measureNative(counts, interval) {
  return JSON.parse(execFileSync(nativeBench, [`--frames=${counts.frames}`,
                                               `--warm-up=${counts.warmUp}`,
                                               `--frame-milliseconds=${interval.toFixed(3)}`],
                                 {encoding: "utf8"}));
}

function printTable(save, counts, browser, native) {
  const row = (name, figures) => console.log(
    `${name.padEnd(34)}${figures.frame.toFixed(2).padStart(10)}${figures.step.toFixed(2).padStart(8)}` +
    `${figures.compose.toFixed(2).padStart(10)}${figures.glCalls.toFixed(2).padStart(11)}`);
  console.log(`\nShoal frame cost: ${save.region} from the same save at ${native.width} x ` +
              `${native.height} pixels (the page: ${page.viewport.width} x ${page.viewport.height} ` +
              `points at ${page.deviceScaleFactor} pixels per point), frames of ` +
              `${browser.interval.toFixed(1)} ms, medians of ${counts.frames} frames after ` +
              `${counts.warmUp}`);
  console.log(`${"main thread, ms per frame".padEnd(34)}${"frame".padStart(10)}${"step".padStart(8)}` +
              `${"compose".padStart(10)}${"GL calls".padStart(11)}`);
  row("native (OpenGL ES 3.0, llvmpipe)", native);
  row("browser (WebGL2, SwiftShader)", browser);
  const ratio = browser.frame / native.frame;
  const ours = (browser.step + browser.compose) / (native.step + native.compose);
  console.log(`browser / native: ${ratio.toFixed(2)} (goal: at most ${goal}) ` +
              `${ratio <= goal ? "met" : "NOT MET"}; step and compose alone: ${ours.toFixed(2)}`);
  console.log(`native is the main thread's CPU time; its wall time, with llvmpipe's wait for its ` +
              `rasterising threads, is ${native.wall.toFixed(2)} ms`);
}

async function main() {
  const counts = {frames: option("frames", 300), warmUp: option("warm-up", 120)};
  const save = richestRegionSave();
  const site = await serveSite();
  const browser = await launchBrowser();
  let browserFigures;
  try {
    browserFigures = await measurePage(browser, site.url, save, counts);
  } finally {
    await browser.close();
    site.stop();
  }
  printTable(save, counts, browserFigures, measureNative(counts, browserFigures.interval));
}

main().catch((error) => {
  console.error(`frame-cost bench: ${error.message}`);
  process.exit(1);
});
