// What the browser tests share: the site served as ./shoal web serves it, and Debian's chromium
// driven headless through playwright-core (which downloads no browser of its own).
"use strict";
const {execFileSync, spawn} = require("node:child_process");
const path = require("node:path");
const {chromium} = require("playwright-core");

const repository = path.resolve(__dirname, "../../..");
const site = process.env.SHOAL_SITE || path.join(repository, "build/web/web/page/site");
const browserPath = process.env.SHOAL_CHROMIUM || "/usr/bin/chromium";
const richestSaveTool = path.join(repository, "build/web/bench/shoal_richest_save.js");

// A phone held upright: the game's portrait layout, touch, two pixels per point.
const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2, isMobile: true,
               hasTouch: true};
// Where the first screen's parts are on that phone, in points.
const places = {boatButton: {x: 62, y: 585}, lake: {x: 180, y: 420}};

// Serves the site on a free loopback port; resolves to {url, stop}.
function serveSite() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath,
      [path.join(repository, "web/tools/serve.mjs"), "--root", site, "--port", "0"],
      {stdio: ["ignore", "pipe", "inherit"]});
    server.on("error", reject);
    server.stdout.setEncoding("utf8");
    server.stdout.on("data", (text) => {
      const match = /serving (\S+)/.exec(text);
      if (match) {
        resolve({url: match[1], stop: () => server.kill()});
      }
    });
    server.on("exit", (code) => reject(new Error(`the site server ended (${code})`)));
  });
}

async function launchBrowser() {
  return chromium.launch({
    executablePath: browserPath,
    args: ["--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader"],
  });
}

// Opens the game and waits for its first frame; the page's errors fail the test.
async function openGame(context, url) {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, null, {timeout: 30000});
  return page;
}

// The saved game as the page stored it: {key: value}.
async function savedGame(page) {
  const text = await page.evaluate(() => localStorage.getItem("shoal.prefs"));
  if (text === null) {
    return {};
  }
  const values = {};
  for (const [key, entry] of Object.entries(JSON.parse(text).values)) {
    values[key] = Object.values(entry)[0];
  }
  return values;
}

// Waits until the stored game satisfies `check`; returns it.
async function waitForSave(page, check, what, timeout = 10000) {
  const end = Date.now() + timeout;
  let saved = {};
  while (Date.now() < end) {
    saved = await savedGame(page);
    if (check(saved)) {
      return saved;
    }
    await page.waitForTimeout(50);
  }
  throw new Error(`the saved game never showed ${what}: ${JSON.stringify(saved)}`);
}

// The tutorial's first step: a tap on the boat button buys the first boat. Returns the wallet
// after it.
async function buyFirstBoat(page) {
  await page.touchscreen.tap(places.boatButton.x, places.boatButton.y);
  return (await waitForSave(page, (s) => s.BoatSellerLake1 === 1, "the first boat")).Money;
}

// Presses on the lake and holds (the mouse stands for the finger: touch-and-hold has no
// playwright call) until the wallet grows past `money`.
async function fishUntilRicherThan(page, money) {
  await page.mouse.move(places.lake.x, places.lake.y);
  await page.mouse.down();
  return (await waitForSave(page, (s) => s.Money > money + 1, "a catch", 20000)).Money;
}

// The richest region's save as the page keeps it, made by the benchmarks' own seed through the
// page's own store (web/bench): {record, text, region, regionKey}.
function richestRegionSave() {
  return JSON.parse(execFileSync(process.execPath, ["--no-experimental-fetch", richestSaveTool],
                                 {encoding: "utf8"}));
}

// Puts `save` ({record, text}) into the page's storage before its scripts run, as a returning
// player's browser has it.
async function startFromSave(context, save) {
  await context.addInitScript(({record, text}) => localStorage.setItem(record, text), save);
}

// Throws unless the page plays `save`: the record was read (not kept aside as damaged), the
// game is in the save's region, and the page reported no error.
async function expectPlaying(page, save) {
  const damaged = await page.evaluate((record) => localStorage.getItem(`${record}.damaged`),
                                      save.record);
  const region = (await savedGame(page))[save.regionKey];
  if (damaged !== null || region !== save.region || page.errors.length > 0) {
    throw new Error(`the page does not play the save of ${save.region}: region ${region}, ` +
                    `damaged record ${damaged !== null}, errors: ${page.errors.join("; ")}`);
  }
}

// The main thread's time per frame (step, compose, GL calls, as the page reports them) for
// `frames` frames after `warmUp`, and the time between those frames; all in milliseconds.
async function frameCosts(page, {warmUp, frames, timeout = 120000}) {
  const costs = page.evaluate(({warmUp, frames}) => new Promise((resolve) => {
    const seen = {step: [], compose: [], glCalls: [], interval: []};
    let count = 0;
    let last = performance.now();
    Module.onFrameCost = (step, compose, glCalls) => {
      const now = performance.now();
      if (++count > warmUp) {
        seen.step.push(step);
        seen.compose.push(compose);
        seen.glCalls.push(glCalls);
        seen.interval.push(now - last);
      }
      last = now;
      if (seen.step.length === frames) {
        Module.onFrameCost = undefined;
        resolve(seen);
      }
    };
  }), {warmUp, frames});
  let timer;
  const late = new Promise((_, reject) => {
    const why = `fewer than ${warmUp + frames} frames in ${timeout} ms`;
    timer = setTimeout(() => reject(new Error(why)), timeout);
  });
  try {
    return await Promise.race([costs, late]);
  } finally {
    clearTimeout(timer);
  }
}

// The middle value (the upper one of an even count).
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Registers the hooks that serve the site and start the browser for a test file; the returned
// object holds {site, browser} once the tests run.
function useSiteAndBrowser() {
  const { before, after } = require("node:test");
  const shared = {};
  before(async () => {
    shared.site = await serveSite();
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.stop();
  });
  return shared;
}

module.exports = {useSiteAndBrowser, serveSite, launchBrowser, openGame, savedGame, waitForSave,
                  buyFirstBoat, fishUntilRicherThan, richestRegionSave, startFromSave,
                  expectPlaying, frameCosts, median, phone, places, site};
