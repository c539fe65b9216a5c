// The game in a real browser, on a phone-sized portrait page with touch, and on a wide one.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert/strict");
const {useSiteAndBrowser, openGame, savedGame, waitForSave, colourAt, onPage, giveConsent,
       buyFirstBoat, fishUntilRicherThan, phone, places} = require("./support.cjs");

const isWater = ([r, g, b]) => b > r + 30 && b > g;

const shared = useSiteAndBrowser();

test("a first launch asks for consent, then shows the lake, the wallet and the tutorial", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  await page.waitForTimeout(500);
  const form = await colourAt(page, places.consentCard.x, places.consentCard.y);
  assert.ok(!isWater(form), `the consent form covers the lake (${form})`);
  await giveConsent(page);
  await page.waitForTimeout(500);
  const lake = await colourAt(page, 180, 450);
  assert.ok(isWater(lake), `the lake is water-blue, not ${lake}`);
  assert.ok(isWater(await colourAt(page, places.consentCard.x, places.consentCard.y)),
            "the form is gone");
  assert.notDeepEqual(await colourAt(page, 150, 32), lake, "the wallet's panel stands out");
  assert.notDeepEqual(await colourAt(page, 180, 300), lake, "the tutorial's card is over the lake");
  const saved = await waitForSave(page, (s) => s.Money !== undefined, "the wallet");
  assert.equal(saved.Money, 40, "a first launch starts with the tutorial's money");
  assert.equal(saved.BoatSellerLake1, undefined, "no boat yet");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a tap buys the first boat with sound, and a reload keeps the wallet, the boat and the consent",
     async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  await giveConsent(page);
  assert.equal(await buyFirstBoat(page), 5, "the boat cost its 35");
  // The game's sound plays into the page's audio context, started by the touch.
  await page.waitForFunction(() => Module.SDL2?.audioContext?.state === "running", null,
                             {timeout: 5000});

  await page.reload();
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, null, {timeout: 30000});
  // On a slow machine the lake may come a while after the first frame, and a consent form asked
  // again would come over it once the SDK has started: watch the card's place until the lake has
  // shown there for three seconds, and fail at the first sight of the form.
  const end = Date.now() + 30000;
  let lakeSince = null;
  while (lakeSince === null || Date.now() - lakeSince < 3000) {
    assert.ok(Date.now() < end, "the lake never showed after the reload");
    const colour = await colourAt(page, places.consentCard.x, places.consentCard.y);
    assert.ok(!colour.every((c) => c > 200), "the consent form is not asked again");
    lakeSince = isWater(colour) ? (lakeSince ?? Date.now()) : null;
    await page.waitForTimeout(100);
  }
  const reloaded = await savedGame(page);
  assert.equal(reloaded.BoatSellerLake1, 1, "the boat is still there");
  assert.ok(reloaded.Money >= 5, `the wallet is kept (${reloaded.Money})`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("holding the finger on the lake catches fish and the wallet grows", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  await giveConsent(page);
  const start = await buyFirstBoat(page);
  const grown = await fishUntilRicherThan(page, start);
  await page.mouse.up();
  assert.ok(grown > start, `the wallet grew from ${start} to ${grown}`);
  await context.close();
});

test("a hidden page pauses the game, and its saved game stays as it was", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  await giveConsent(page);
  await fishUntilRicherThan(page, await buyFirstBoat(page));
  // What the browser does when the player switches away.
  await page.evaluate(() => {
    Object.defineProperty(document, "visibilityState", {value: "hidden", configurable: true});
    Object.defineProperty(document, "hidden", {value: true, configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));
  });
  const hidden = await savedGame(page);
  await page.waitForTimeout(2000);
  await page.mouse.up();
  assert.equal((await savedGame(page)).Money, hidden.Money, "nothing is earned while hidden");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a wide desktop page shows the game between bars, and its buttons answer where drawn",
     async () => {
  const context = await shared.browser.newContext(
    {viewport: {width: 960, height: 540}, deviceScaleFactor: 2, hasTouch: true});
  const page = await openGame(context, shared.site.url);
  await giveConsent(page);
  await page.waitForTimeout(500);
  const lake = onPage(page, {x: 180, y: 450});
  assert.ok(isWater(await colourAt(page, lake.x, lake.y)), "the lake in the middle");
  for (const x of [20, 940]) {
    const bar = await colourAt(page, x, 270);
    assert.ok(bar.every((c) => c < 60), `a dark bar beside the game at ${x}, not ${bar}`);
  }
  assert.equal(await buyFirstBoat(page), 5, "the boat button is where the picture shows it");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("once loaded, the installed game starts again offline", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  // The service worker has copied every file of the page once it is ready and its copy is full.
  await page.waitForFunction(async () => {
    await navigator.serviceWorker.ready;
    const cache = await caches.open("shoal-v1");
    return (await cache.keys()).length >= 8;
  }, null, {timeout: 30000, polling: 200});
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, null, {timeout: 30000});
  assert.deepEqual(page.errors, []);
  await context.close();
});
