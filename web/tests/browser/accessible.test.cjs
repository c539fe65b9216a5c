// The page for a screen reader or a keyboard: the game's screen mirrored as HTML (the wallet in
// a live region, a real button over each of the canvas's), zoom left to the reader, and a page
// a search engine can describe.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert/strict");
const {useSiteAndBrowser, openGame, waitForSave, keptFiles, phone} = require("./support.cjs");

const shared = useSiteAndBrowser();

// The mirrored button whose words match `pattern`, once the page shows it.
async function mirroredButton(page, pattern) {
  const button = page.locator("#buttons button", {hasText: pattern}).first();
  await button.waitFor({state: "attached", timeout: 15000});
  return button;
}

test("the page allows zoom, says what it is and has a main landmark", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  const viewport = await page.getAttribute('meta[name="viewport"]', "content");
  assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale=1\b/);
  assert.match(await page.getAttribute('meta[name="description"]', "content"), /fishing game/);
  assert.equal(await page.locator("main").count(), 1);
  await context.close();
});

test("a screen reader can consent, buy the first boat and hear the wallet", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  // What a screen reader does with a button: activates it, without a finger on the canvas.
  await (await mirroredButton(page, /^Consent$/)).evaluate((button) => button.click());
  const end = Date.now() + 10000;
  while (!("vendors/consent-answer.json" in await keptFiles(page))) {
    assert.ok(Date.now() < end, "the consent answer was never kept");
    await page.waitForTimeout(100);
  }
  // The mirror copies the screen between frames, so the boat's button may show up a frame before
  // its price is written: wait for the button that says both.
  const boat = await mirroredButton(page, /Boat.*\b35\b/);
  assert.match(await boat.textContent(), /Boat/, "the shop button says what it sells");
  // The tutorial's own card over the shop takes the first purchase.
  const buy = await mirroredButton(page, /Tap to buy/);
  await buy.evaluate((button) => button.click());
  const saved = await waitForSave(page, (s) => s.BoatSellerLake1 === 1, "the first boat");
  assert.equal(saved.Money, 5);
  await page.waitForFunction(
    () => /Wallet 5, at Lake1/.test(document.getElementById("wallet").textContent), null,
    {timeout: 10000});
  assert.equal(await page.getAttribute("#wallet", "aria-live"), "polite");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("a button pressed with a stale number presses nothing", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  assert.equal(await page.evaluate(() => Module._shoal_press(12345)), 0);
  assert.deepEqual(page.errors, []);
  await context.close();
});
