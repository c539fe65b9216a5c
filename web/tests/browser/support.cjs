// What the browser tests share: the site served as ./shoal web serves it (and the development
// backend beside it), and Debian's chromium driven headless through playwright-core (which
// downloads no browser of its own).
"use strict";
const assert = require("node:assert/strict");
const {execFileSync, spawn} = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const {chromium} = require("playwright-core");

const repository = path.resolve(__dirname, "../../..");
const site = process.env.SHOAL_SITE || path.join(repository, "build/web/web/page/site");
const browserPath = process.env.SHOAL_CHROMIUM || "/usr/bin/chromium";
const richestSaveTool = path.join(repository, "build/web/bench/shoal_richest_save.js");

// A phone held upright: the game's portrait layout, touch, two pixels per point.
const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2, isMobile: true,
               hasTouch: true};
// Where the first screen's parts are on that phone, in points: the consent form's "Consent"
// button and a place on its card clear of the game's own cards, the boat button, the lake.
const places = {consent: {x: 180, y: 406}, consentCard: {x: 30, y: 250},
                boatButton: {x: 62, y: 585}, lake: {x: 180, y: 420}};

// Starts a tool and resolves to `parse(output)` once the line matching `ready` is printed; the
// result gains stop(), which resolves once the tool has ended.
function startPrinting(program, args, env, ready, parse) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {stdio: ["ignore", "pipe", "inherit"], env});
    let output = "";
    child.on("error", reject);
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (text) => {
      output += text;
      if (ready.test(output)) {
        resolve({...parse(output), stop: () => new Promise((done) => {
          child.removeAllListeners("exit");
          if (child.exitCode !== null || child.signalCode !== null) {
            return done();
          }
          child.once("exit", done);
          child.kill();
        })});
      }
    });
    child.on("exit", (code) => reject(new Error(`${path.basename(program)} ended (${code})`)));
  });
}

// A loopback port nothing listens on, for servers that must know each other before they start.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A fresh folder under the system's temporary one.
function freshFolder() {
  return fs.mkdtempSync(path.join(os.tmpdir(), "shoal-browser-test-"));
}

// Serves the site as serve.mjs does for ./shoal web, on a free loopback port unless `args` say
// otherwise; resolves to {url, backend, fingerprint, stop}: the backend's URL and the
// certificate's fingerprint when serve.mjs printed them.
function serveSite(args = ["--port", "0"], env = process.env) {
  return startPrinting(process.execPath,
    [path.join(repository, "web/tools/serve.mjs"), "--root", site, ...args], env,
    /serving \S+/, (output) => ({
      url: /serving (\S+)/.exec(output)[1],
      backend: /^backend (\S+)/m.exec(output)?.[1],
      fingerprint: /^certificate SHA-256 (\S+)/m.exec(output)?.[1],
    }));
}

// The development backend (SHOAL_BACKEND names the program) on a free loopback port with the
// development token, storing in `dataFolder` and answering CORS for `allowedOrigins`; resolves
// to {url, stop}.
function startBackend(dataFolder, allowedOrigins) {
  const program = process.env.SHOAL_BACKEND ||
                  path.join(repository, "build/asan/apps/shoal_backend");
  const env = {...process.env};
  delete env.SHOAL_BACKEND_TOKEN;
  delete env.SHOAL_BACKEND_TOKEN_FILE;
  const origins = allowedOrigins.flatMap((origin) => ["--allow-origin", origin]);
  return startPrinting(program, ["--port", "0", "--data-dir", dataFolder, ...origins], env,
                       /Listening on \S+/, (output) => ({url: /Listening on (\S+)/.exec(output)[1]}));
}

// The token the development backend takes when none is set, as the game's builds read it.
function developmentToken() {
  const header = fs.readFileSync(path.join(repository, "platform/BackendToken.h"), "utf8");
  return /kDevelopmentBackendToken = "([^"]+)"/.exec(header)[1];
}

// What the development backend stored: its events, oldest first.
async function backendEvents(backend) {
  const answer = await fetch(`${backend.url}/events?limit=1000`,
                             {headers: {Authorization: `Bearer ${developmentToken()}`}});
  assert.equal(answer.status, 200, "the backend lists its events");
  return (await answer.json()).events;
}

async function launchBrowser(extraArgs = []) {
  return chromium.launch({
    executablePath: browserPath,
    args: ["--headless=new", "--no-sandbox", "--enable-unsafe-swiftshader", ...extraArgs],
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

// Resolves to the first truthy value of `check()`, asked every 100 ms; throws after `timeout`.
async function waitFor(check, what, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const value = await check();
    if (value) {
      return value;
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`never saw ${what}`);
}

// The files the page keeps of its data folder: {path: text}.
async function keptFiles(page) {
  const text = await page.evaluate(() => localStorage.getItem("shoal.files"));
  const files = {};
  for (const [name, bytes] of Object.entries(text === null ? {} : JSON.parse(text).files)) {
    files[name] = Buffer.from(bytes, "base64").toString("utf8");
  }
  return files;
}

// The colour of the picture at (x, y) in points, as [r, g, b].
async function colourAt(page, x, y) {
  const picture = await page.screenshot();
  return page.evaluate(async ({png, x, y}) => {
    const image = new Image();
    image.src = "data:image/png;base64," + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const draw = canvas.getContext("2d");
    draw.drawImage(image, 0, 0);
    // The screenshot has the page's device pixels, whatever its density.
    const scale = image.width / window.innerWidth;
    return Array.from(draw.getImageData(Math.round(x * scale), Math.round(y * scale), 1, 1)
                        .data.slice(0, 3));
  }, {png: picture.toString("base64"), x, y});
}

// Where a place of the phone's page (in points) is on `page`: the game keeps the phone's shape,
// scaled to the page's height, with bars beside it on a wider page.
function onPage(page, place) {
  const {width, height} = page.viewportSize();
  const scale = Math.min(width / phone.viewport.width, height / phone.viewport.height);
  const left = (width - phone.viewport.width * scale) / 2;
  return {x: left + place.x * scale, y: place.y * scale};
}

// A first launch asks for consent before the game: a tap on "Consent" answers, and the answer
// is kept with the page's files.
async function giveConsent(page) {
  const card = onPage(page, places.consentCard);
  const consent = onPage(page, places.consent);
  const end = Date.now() + 15000;
  // The form comes up once the SDK has started.
  while (!(await colourAt(page, card.x, card.y)).every((c) => c > 200)) {
    if (Date.now() > end) {
      throw new Error("the consent form never came up");
    }
    await page.waitForTimeout(100);
  }
  await page.touchscreen.tap(consent.x, consent.y);
  while (Date.now() < end) {
    if ("vendors/consent-answer.json" in await keptFiles(page)) {
      return;
    }
    await page.waitForTimeout(50);
  }
  throw new Error("the consent answer was never kept");
}

// The tutorial's first step: a tap on the boat button buys the first boat. The shop opens once
// the lake has loaded behind the consent form, so the tap is tried again until it buys (the
// tutorial's money pays for one boat only). Returns the wallet after it.
async function buyFirstBoat(page) {
  for (let attempt = 0; attempt < 15; ++attempt) {
    const button = onPage(page, places.boatButton);
    await page.touchscreen.tap(button.x, button.y);
    try {
      return (await waitForSave(page, (s) => s.BoatSellerLake1 === 1, "the first boat", 1000)).Money;
    } catch (notYet) {
      // the lake is still loading
    }
  }
  throw new Error(`the first boat was never bought: ${JSON.stringify(await savedGame(page))}`);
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

// Registers the hooks that serve the site with the development backend beside it and start the
// browser for a test file; the returned object holds {site, backend, browser} once the tests run.
function useSiteAndBrowser() {
  const { before, after } = require("node:test");
  const shared = {};
  before(async () => {
    const port = await freePort();
    shared.backend = await startBackend(freshFolder(), [`http://127.0.0.1:${port}`]);
    shared.site = await serveSite(["--port", String(port), "--backend", shared.backend.url]);
    shared.browser = await launchBrowser();
  });
  after(async () => {
    await shared.browser?.close();
    shared.site?.stop();
    shared.backend?.stop();
  });
  return shared;
}

module.exports = {useSiteAndBrowser, serveSite, startBackend, freePort, freshFolder,
                  developmentToken, backendEvents, launchBrowser, openGame, savedGame, waitForSave,
                  waitFor,
                  keptFiles, colourAt, onPage, giveConsent, buyFirstBoat, fishUntilRicherThan,
                  richestRegionSave, startFromSave, expectPlaying, frameCosts, median, phone,
                  places, site, repository};
