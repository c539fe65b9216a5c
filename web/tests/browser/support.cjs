// What the browser tests share: the site served as ./shoal web serves it (and the development
// backend beside it), and Debian's chromium driven headless through playwright-core (which
// downloads no browser of its own).
"use strict";
const {spawn} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {chromium} = require("playwright-core");

const repository = path.resolve(__dirname, "../../..");
const site = process.env.SHOAL_SITE || path.join(repository, "build/web/web/page/site");
const browserPath = process.env.SHOAL_CHROMIUM || "/usr/bin/chromium";

// A phone held upright: the game's portrait layout, touch, two pixels per point.
const phone = {viewport: {width: 360, height: 640}, deviceScaleFactor: 2, isMobile: true,
               hasTouch: true};
// Where the first screen's parts are on that phone, in points.
const places = {boatButton: {x: 62, y: 585}, lake: {x: 180, y: 420}};

// Starts a tool and resolves to `parse(output)` once the line matching `ready` is printed;
// the result gains stop().
function startPrinting(program, args, env, ready, parse) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {stdio: ["ignore", "pipe", "inherit"], env});
    let output = "";
    child.on("error", reject);
    child.stdout.setEncoding("utf8");
    child.stdout.on("data", (text) => {
      output += text;
      if (ready.test(output)) {
        resolve({...parse(output), stop: () => child.kill()});
      }
    });
    child.on("exit", (code) => reject(new Error(`${path.basename(program)} ended (${code})`)));
  });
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

// The development backend as ./shoal web runs it (SHOAL_BACKEND names the program), on a free
// loopback port with the development token, storing in `dataFolder`; resolves to {url, stop}.
function startBackend(dataFolder, allowedOrigins) {
  const program = process.env.SHOAL_BACKEND ||
                  path.join(repository, "build/release/apps/shoal_backend");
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

module.exports = {useSiteAndBrowser, serveSite, startBackend, developmentToken, launchBrowser,
                  openGame, savedGame, waitForSave, buyFirstBoat, fishUntilRicherThan, phone,
                  places, site, repository};
