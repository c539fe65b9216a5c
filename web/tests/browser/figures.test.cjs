// The browser build's figures, printed as the run's diagnostics: page load to the first frame on
// loopback, what the page downloads compressed, and what a frame costs the page's main thread.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert/strict");
const {readFileSync} = require("node:fs");
const path = require("node:path");
const {gzipSync} = require("node:zlib");
const {useSiteAndBrowser, openGame, phone, site} = require("./support.cjs");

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
