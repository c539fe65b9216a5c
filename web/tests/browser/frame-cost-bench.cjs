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
const {serveSite, launchBrowser, openGame, giveConsent, richestRegionSave, startFromSave,
       expectPlaying, frameCosts, median} = require("./support.cjs");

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
    // A returning player has answered the consent form; this page has not yet.
    await giveConsent(game);
    // SwiftShader may draw a frame this large in a good part of a second on a small machine.
    const timeout = (counts.warmUp + counts.frames) * 1000;
    const costs = await frameCosts(game, {...counts, timeout});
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

// The table's columns after the first: heading, figure and width.
const columns = [["frame", "frame", 10], ["step", "step", 8], ["compose", "compose", 10],
                 ["GL calls", "glCalls", 11]];

function printTable(save, counts, browser, native) {
  const line = (first, cell) => console.log(
    first.padEnd(34) + columns.map((column) => cell(column).padStart(column[2])).join(""));
  const row = (name, figures) => line(name, ([, figure]) => figures[figure].toFixed(2));
  const {width, height} = page.viewport;
  console.log(`\nShoal frame cost: ${save.region} from the same save at ${native.width} x ` +
              `${native.height} pixels (the page: ${width} x ${height} points at ` +
              `${page.deviceScaleFactor} pixels per point), frames of ` +
              `${browser.interval.toFixed(1)} ms, medians of ${counts.frames} frames after ` +
              `${counts.warmUp}`);
  line("main thread, ms per frame", ([heading]) => heading);
  row("native (OpenGL ES 3.0, llvmpipe)", native);
  row("browser (WebGL2, SwiftShader)", browser);
  const ratio = browser.frame / native.frame;
  // The code that is the same on both sides: the game's step and the draw list.
  const ours = (browser.step + browser.compose) / (native.step + native.compose);
  console.log(`browser / native: frame ${ratio.toFixed(2)}, step and compose ${ours.toFixed(2)} ` +
              `(goal: at most ${goal}): ${Math.max(ratio, ours) <= goal ? "met" : "NOT MET"}`);
  console.log("native: the main thread's CPU time; llvmpipe shades the vertices inside the GL " +
              "calls, where the browser's GPU process does it beside the page. Native wall time, " +
              `with llvmpipe's wait for its rasterising threads: ${native.wall.toFixed(2)} ms`);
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
