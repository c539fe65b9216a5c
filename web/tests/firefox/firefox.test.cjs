// The page in Firefox (Debian's firefox-esr) beside chromium: driven through WebDriver BiDi by
// puppeteer-core, on a virtual display of Xvfb's, since headless Firefox has no WebGL2 here.
// The first launch, a reload keeping the wallet, the SDK's events at the backend, and the game
// starting again with its site gone. Skipped, with a line saying why, where Firefox or Xvfb is
// not installed.
"use strict";
const {test, before, after} = require("node:test");
const assert = require("node:assert/strict");
const {spawn} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
// The page's questions are the same in both browsers: support's helpers that only evaluate in
// the page serve puppeteer's pages as well as playwright's.
const {serveSite, startBackend, freePort, freshFolder, backendEvents, savedGame, waitFor} =
  require("../browser/support.cjs");

const firefoxPath = process.env.SHOAL_FIREFOX || "/usr/bin/firefox-esr";
const xvfbPath = "/usr/bin/Xvfb";
const missing = [firefoxPath, xvfbPath].filter((file) => !fs.existsSync(file));
const skip = missing.length > 0 &&
  `Firefox tests skipped: ${missing.join(" and ")} not installed (./shoal setup installs them)`;
if (skip) {
  console.log(skip);
}

// An X display of its own: Xvfb picks a free number and writes it to the descriptor given.
function startDisplay() {
  return new Promise((resolve, reject) => {
    const child = spawn(xvfbPath, ["-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten",
                                   "tcp"], {stdio: ["ignore", "ignore", "ignore", "pipe"]});
    child.on("error", reject);
    child.on("exit", (code) => reject(new Error(`Xvfb ended (${code})`)));
    child.stdio[3].setEncoding("utf8");
    child.stdio[3].once("data", (text) => {
      child.removeAllListeners("exit");
      resolve({display: `:${text.trim()}`, stop: () => new Promise((done) => {
        if (child.exitCode !== null || child.signalCode !== null) {
          return done();
        }
        child.once("exit", done);
        child.kill();
      })});
    });
  });
}

const shared = {};

before(async () => {
  if (skip) {
    return;
  }
  const puppeteer = require("puppeteer-core");
  shared.screen = await startDisplay();
  const port = await freePort();
  shared.backend = await startBackend(freshFolder(), [`http://127.0.0.1:${port}`]);
  shared.site = await serveSite(["--port", String(port), "--backend", shared.backend.url]);
  shared.browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefoxPath,
    headless: false,
    env: {...process.env, DISPLAY: shared.screen.display},
    defaultViewport: {width: 360, height: 640},
  });
});

after(async () => {
  await shared.browser?.close();
  await shared.site?.stop();
  await shared.backend?.stop();
  await shared.screen?.stop();
});

// A page in a browser context of its own, so each test is a first launch.
async function openGame(url) {
  const context = await shared.browser.createBrowserContext();
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, {timeout: 60000});
  return {context, page};
}

// Activates the page's HTML button over the game's button whose words match `pattern`, as a
// screen reader or a keyboard does; the canvas's own place is the same in both browsers.
async function press(page, pattern) {
  await waitFor(() => page.evaluate((source) => {
    const words = new RegExp(source);
    const button = [...document.querySelectorAll("#buttons button")]
      .find((element) => words.test(element.textContent));
    button?.click();
    return button !== undefined;
  }, pattern.source), `a button saying ${pattern}`);
}

async function consentAndBuyTheFirstBoat(page) {
  await press(page, /^Consent$/);
  await press(page, /Tap to buy/);
  return waitFor(async () => {
    const saved = await savedGame(page);
    return saved.BoatSellerLake1 === 1 && saved;
  }, "the first boat in the saved game");
}

test("a first launch in Firefox shows the consent form and starts with the tutorial's money",
     {skip}, async () => {
  const {context, page} = await openGame(shared.site.url);
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), true);
  await press(page, /^Consent$/);
  const saved = await waitFor(async () => {
    const game = await savedGame(page);
    return game.Money !== undefined && game;
  }, "the wallet in the saved game");
  assert.equal(saved.Money, 40);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("in Firefox a reload keeps the wallet, the boat and the consent", {skip}, async () => {
  const {context, page} = await openGame(shared.site.url);
  assert.equal((await consentAndBuyTheFirstBoat(page)).Money, 5);
  await page.reload();
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, {timeout: 60000});
  const reloaded = await savedGame(page);
  assert.equal(reloaded.BoatSellerLake1, 1);
  assert.ok(reloaded.Money >= 5, `the wallet is kept (${reloaded.Money})`);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const asked = await page.evaluate(() => [...document.querySelectorAll("#buttons button")]
    .some((element) => element.textContent === "Consent"));
  assert.equal(asked, false, "the consent form is not asked again");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("in Firefox the game's events reach the development backend", {skip}, async () => {
  const {context, page} = await openGame(shared.site.url);
  await consentAndBuyTheFirstBoat(page);
  const deviceId = await page.evaluate(() => localStorage.getItem("shoal.files"))
    .then((text) => Buffer.from(JSON.parse(text).files["device-id"], "base64").toString().trim());
  const events = await waitFor(async () => {
    const mine = (await backendEvents(shared.backend)).filter((e) => e.device_id === deviceId);
    return mine.length >= 2 && mine;
  }, "the page's events at the backend", 60000);
  assert.ok(events.every((e) => e.event_name !== ""), JSON.stringify(events));
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("in Firefox the loaded game starts again with its site gone", {skip}, async (t) => {
  // A site of its own, stopped halfway: nothing answers the reload but the service worker. It
  // has a backend of its own too: without one the page would try the built-in address, and
  // Firefox reports a refused cross-origin request as an error of the page.
  const port = await freePort();
  const backend = await startBackend(freshFolder(), [`http://127.0.0.1:${port}`]);
  t.after(() => backend.stop());
  const site = await serveSite(["--port", String(port), "--backend", backend.url]);
  const {context, page} = await openGame(site.url);
  await waitFor(() => page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open("shoal-v1");
    return (await cache.keys()).length >= 8 && (await cache.match("config.json")) !== undefined;
  }), "every file in the offline copy, the site's config.json with them", 30000);
  await site.stop();
  await page.reload();
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, {timeout: 60000});
  assert.deepEqual(page.errors, []);
  await context.close();
});
