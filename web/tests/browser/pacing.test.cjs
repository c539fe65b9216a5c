// What a phone's frame costs the page: the drawing buffer's density and the idle frame rate.
// Time runs on the page's fake clock (animation frames every 16 ms of it), so the frames counted
// are the policy's, not this machine's speed.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert/strict");
const {useSiteAndBrowser, openGame, giveConsent, richestRegionSave, startFromSave, phone} =
  require("./support.cjs");

const shared = useSiteAndBrowser();
const MaxPixelDensity = 2;

// The frames the page draws in `milliseconds` of its clock.
async function framesIn(page, milliseconds) {
  await page.evaluate(() => {
    window.framesDrawn = 0;
    Module.onFrameCost = () => ++window.framesDrawn;
  });
  await page.clock.runFor(milliseconds);
  return page.evaluate(() => window.framesDrawn);
}

test("the drawing buffer has at most two pixels per CSS pixel", async () => {
  const cases = [
    {viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625},
    {viewport: {width: 360, height: 640}, deviceScaleFactor: 3},
    {viewport: {width: 540, height: 960}, deviceScaleFactor: 1.5},
  ];
  for (const screen of cases) {
    const context = await shared.browser.newContext({...screen, isMobile: true, hasTouch: true});
    const page = await openGame(context, shared.site.url);
    const canvas = await page.evaluate(() => {
      const element = document.getElementById("canvas");
      const shown = element.getBoundingClientRect();
      return {width: element.width, height: element.height, cssWidth: shown.width,
              cssHeight: shown.height};
    });
    const density = Math.min(screen.deviceScaleFactor, MaxPixelDensity);
    const what = `at ${screen.deviceScaleFactor} pixels per point`;
    assert.equal(canvas.cssWidth, screen.viewport.width, `the canvas fills the page ${what}`);
    assert.equal(canvas.cssHeight, screen.viewport.height, `the canvas fills the page ${what}`);
    assert.equal(canvas.width, Math.floor(canvas.cssWidth * density), `buffer width ${what}`);
    assert.equal(canvas.height, Math.floor(canvas.cssHeight * density), `buffer height ${what}`);
    assert.deepEqual(page.errors, []);
    await context.close();
  }
});

test("an idle lake is drawn at the idle rate; a touch and the second after it at the full one",
     async () => {
  const context = await shared.browser.newContext(phone);
  // A player past the tutorial, whose hints would animate the UI.
  await startFromSave(context, richestRegionSave());
  // From the start, so that the game's frame loop asks the fake clock for its frames; it runs
  // on at the real pace until the test moves it.
  await context.clock.install();
  const page = await openGame(context, `${shared.site.url}?fps=30`);
  await giveConsent(page);
  // The lake settles: no tween left from the consent form, no touch in the last second.
  await page.clock.runFor(3000);
  const idle = await framesIn(page, 2000);
  assert.ok(idle >= 55 && idle <= 65, `30 frames a second while idle, not ${idle / 2}`);

  await page.mouse.move(180, 500);
  await page.mouse.down();
  const held = await framesIn(page, 1000);
  assert.ok(held >= 58, `the full rate while the finger is down, not ${held}`);
  await page.mouse.up();
  const afterTouch = await framesIn(page, 800);
  assert.ok(afterTouch >= 46, `the full rate just after a touch, not ${afterTouch} in 0.8 s`);
  await page.clock.runFor(1000);
  const idleAgain = await framesIn(page, 2000);
  assert.ok(idleAgain >= 55 && idleAgain <= 65, `idle again: 30 a second, not ${idleAgain / 2}`);

  // Without an idle rate (charging, or none asked for) every animation frame is drawn.
  await page.evaluate(() => { Module.idleFramesPerSecond = 0; });
  const full = await framesIn(page, 2000);
  assert.ok(full >= 118, `every animation frame without an idle rate, not ${full} in 2 s`);
  assert.deepEqual(page.errors, []);
  await context.close();
});
