// The publisher SDK in the page: its events travel through fetch to the development backend, and
// those the backend has not taken yet wait in the page's storage across a reload.
"use strict";
const {test} = require("node:test");
const assert = require("node:assert/strict");
const http = require("node:http");
const {useSiteAndBrowser, serveSite, startBackend, freePort, freshFolder, backendEvents, openGame,
       giveConsent, buyFirstBoat, waitFor, phone} = require("./support.cjs");

const shared = useSiteAndBrowser();

// The events waiting in the page's outbox: their ids, oldest first.
async function waitingEvents(page) {
  const text = await page.evaluate(() => localStorage.getItem("shoal.outbox"));
  return text === null ? [] : JSON.parse(text).events.map(([, id]) => id);
}

test("the game's events reach the development backend and leave the page's outbox", async () => {
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  await giveConsent(page);
  await buyFirstBoat(page);
  const deviceId = await page.evaluate(() => localStorage.getItem("shoal.files"))
    .then((text) => Buffer.from(JSON.parse(text).files["device-id"], "base64").toString().trim());
  const events = await waitFor(async () => {
    const mine = (await backendEvents(shared.backend)).filter((e) => e.device_id === deviceId);
    return mine.length >= 2 && mine;
  }, "the page's events at the backend");
  assert.ok(events.every((e) => e.event_name !== "" && e.event_id !== ""), JSON.stringify(events));
  await waitFor(async () => (await waitingEvents(page)).length === 0, "an empty outbox");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("events made while the backend is away are kept by the page and arrive after a reload",
     async (t) => {
  // The same page origin twice: first told of a backend that is not there, then of one that is.
  const port = await freePort();
  const origin = `http://127.0.0.1:${port}`;
  const away = await serveSite(
    ["--port", String(port), "--backend", `http://127.0.0.1:${await freePort()}`]);
  const backend = await startBackend(freshFolder(), [origin]);
  t.after(() => backend.stop());
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, away.url);
  await giveConsent(page);
  await buyFirstBoat(page);
  const kept = await waitFor(async () => {
    const ids = await waitingEvents(page);
    return ids.length >= 2 && ids;
  }, "events kept in the page's outbox");
  await away.stop();

  const present = await serveSite(["--port", String(port), "--backend", backend.url]);
  t.after(() => present.stop());
  await page.reload();
  await page.waitForFunction(() => window.shoalFirstFrame !== undefined, null, {timeout: 30000});
  await waitFor(async () => {
    const arrived = new Set((await backendEvents(backend)).map((e) => e.event_id));
    return kept.every((id) => arrived.has(id));
  }, `the kept events ${kept} at the backend`);
  assert.deepEqual(page.errors, []);
  await context.close();
});

// A server in the backend's place that answers every request with an endless body: how much of it
// each request took before the page let go, by path.
function startFloodingBackend(origin) {
  const taken = new Map();
  const cors = {"Access-Control-Allow-Origin": origin,
                "Access-Control-Allow-Headers": "authorization, content-type",
                "Access-Control-Allow-Methods": "GET, POST"};
  const mostPerAnswer = 1024 * 1024 * 1024;
  const server = http.createServer((request, response) => {
    if (request.method === "OPTIONS") {
      response.writeHead(204, cors).end();
      return;
    }
    const where = new URL(request.url, "http://flood").pathname;
    response.writeHead(200, {...cors, "Content-Type": "application/json"});
    const chunk = Buffer.alloc(256 * 1024, 0x20);
    let sent = 0;
    const pour = () => {
      while (sent < mostPerAnswer) {
        sent += chunk.length;
        if (!response.write(chunk)) {
          response.once("drain", pour);
          return;
        }
      }
      response.end();
    };
    response.on("close", () => taken.set(where, Math.max(taken.get(where) ?? 0, sent)));
    pour();
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
    url: `http://127.0.0.1:${server.address().port}`, taken,
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

test("an endless answer from the backend is cut off at its request's limit and the game plays on",
     async (t) => {
  const port = await freePort();
  const origin = `http://127.0.0.1:${port}`;
  const flood = await startFloodingBackend(origin);
  t.after(() => flood.stop());
  const site = await serveSite(["--port", String(port), "--backend", flood.url]);
  t.after(() => site.stop());
  const context = await shared.browser.newContext(phone);
  const lines = [];
  context.on("console", (message) => lines.push(message.text()));
  const page = await openGame(context, site.url);
  const configuration = await waitFor(() => [...flood.taken.keys()].find(
    (where) => where.startsWith("/mobile/configs/")), "the configuration request ending");
  // The limit is the document's 2 MiB and a little; the browser's buffers hold a few more.
  assert.ok(flood.taken.get(configuration) < 64 * 1024 * 1024,
            `the page read ${flood.taken.get(configuration)} bytes of an endless answer`);
  await waitFor(() => lines.some((line) => line.includes("the answer is larger than")),
                "the cut-off answer reported as a failed request");
  await page.waitForTimeout(500);
  assert.ok(await page.evaluate(() => window.shoalFirstFrame !== undefined));
  assert.deepEqual(page.errors, []);
  await context.close();
});
