// The browser build's figures, printed as the run's diagnostics: page load to the first frame on
// loopback, what the page downloads compressed, and what a frame costs the page's main thread, on
// the first screen and in the richest region (whose figure beside the native build's is
// frame-cost-bench.cjs's, run by ./shoal bench).
"use strict";
const {test} = require("node:test");
const assert = require("node:assert/strict");
const {readFileSync} = require("node:fs");
const path = require("node:path");
const {gzipSync} = require("node:zlib");
const {useSiteAndBrowser, openGame, giveConsent, richestRegionSave, startFromSave, expectPlaying,
       frameCosts, median, phone, site} = require("./support.cjs");

const downloads = ["index.html", "shoal.js", "shoal.wasm", "shoal.data", "shoal.worker.js",
                   "manifest.webmanifest", "icon.svg", "service-worker.js"];
const megabyte = 1024 * 1024;

const shared = useSiteAndBrowser();

test("what the page downloads, compressed, stays within 8 MB", (t) => {
  let total = 0;
  for (const file of downloads) {
    const size = gzipSync(readFileSync(path.join(site, file)), {level: 9}).length;
    t.diagnostic(`${file}: ${(size / 1024).toFixed(0)} KiB compressed`);
    total += size;
  }
  t.diagnostic(`download, compressed: ${(total / megabyte).toFixed(2)} MB`);
  assert.ok(total <= 8 * megabyte, `${total} bytes`);
});

test("load to the first frame and the cost of a frame on the first screen", async (t) => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  const firstFrame = await page.evaluate(() => window.shoalFirstFrame);
  const frame = await page.waitForFunction(() => Module.frameMilliseconds, null, {timeout: 30000});
  t.diagnostic(`page load to first frame: ${firstFrame.toFixed(0)} ms`);
  t.diagnostic(`main thread per frame (step and draw calls): ${(await frame.jsonValue()).toFixed(2)} ms`);
  await context.close();
});

test("the richest region's save plays in the page, and what its frames cost", async (t) => {
  const save = richestRegionSave();
  const context = await shared.browser.newContext(phone);
  await startFromSave(context, save);
  const page = await openGame(context, shared.site.url);
  await giveConsent(page);
  const costs = await frameCosts(page, {warmUp: 10, frames: 30});
  await expectPlaying(page, save);
  for (const part of ["step", "compose", "glCalls"]) {
    assert.ok(costs[part].every((ms) => Number.isFinite(ms) && ms >= 0), part);
  }
  const frame = costs.step.map((step, i) => step + costs.compose[i] + costs.glCalls[i]);
  t.diagnostic(`${save.region}: main thread per frame (step and draw calls): ` +
               `${median(frame).toFixed(2)} ms, median of ${frame.length}`);
  await context.close();
});
