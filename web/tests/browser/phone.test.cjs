// A phone on the same network: the page served as ./shoal web --host serves it, over https on
// this machine's network address with the certificate made here, the development backend
// reached through the site server's https port. Chromium is told to accept the certificate, as
// the phone's player does once.
"use strict";
const {test, before, after} = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const https = require("node:https");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");
const tls = require("node:tls");
const {serveSite, startBackend, developmentToken, launchBrowser, openGame, phone} =
  require("./support.cjs");

// The first address of this machine that another one on the network could open.
function networkAddress() {
  const addresses = Object.values(os.networkInterfaces()).flat()
    .filter((a) => !a.internal && !(a.family === "IPv6" && /^fe80:/i.test(a.address)));
  return (addresses.find((a) => a.family === "IPv4") || addresses[0])?.address;
}

function freePort(host) {
  return new Promise((resolve, reject) => {
    const probe = net.createServer().on("error", reject);
    probe.listen(0, host, () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// One request over https that takes the self-signed certificate; resolves to {status, headers}.
function ask(url, {method = "GET", headers = {}, body = ""} = {}) {
  return new Promise((resolve, reject) => {
    const request = https.request(url, {method, headers, rejectUnauthorized: false}, (answer) => {
      answer.resume();
      answer.on("end", () => resolve({status: answer.statusCode, headers: answer.headers}));
    });
    request.on("error", reject);
    request.end(body);
  });
}

const address = networkAddress();
const skip = address === undefined &&
  "this machine has no network address besides loopback, so no phone could reach it";
const urlHost = address?.includes(":") ? `[${address}]` : address;
const shared = {};

before(async () => {
  if (skip) {
    return;
  }
  shared.folder = fs.mkdtempSync(path.join(os.tmpdir(), "shoal-phone-"));
  const port = await freePort(address);
  shared.origin = `https://${urlHost}:${port}`;
  shared.backend = await startBackend(path.join(shared.folder, "data"), [shared.origin]);
  // A certificate folder of the test's own: the one ./shoal web keeps is left as it is.
  shared.site = await serveSite(
    ["--host", address, "--port", String(port), "--tls", "--backend-proxy", shared.backend.url,
     "--backend-port", "0"],
    {...process.env, SHOAL_WEB_CACHE: shared.folder});
  shared.browser = await launchBrowser(["--ignore-certificate-errors"]);
});

after(async () => {
  await shared.browser?.close();
  shared.site?.stop();
  shared.backend?.stop();
  if (shared.folder) {
    fs.rmSync(shared.folder, {recursive: true, force: true});
  }
});

test("on the network address the page is isolated, plays, and reaches the backend through CORS",
     {skip}, async () => {
  assert.equal(shared.site.url, `${shared.origin}/`);
  const context = await shared.browser.newContext(phone);
  const page = await openGame(context, shared.site.url);
  const seen = await page.evaluate(async (token) => {
    const {backend} = await (await fetch("/config.json")).json();
    const authorized = {Authorization: `Bearer ${token}`};
    const info = await fetch(`${backend}/info`, {headers: authorized});
    const posted = await fetch(`${backend}/events`, {
      method: "POST", headers: {...authorized, "Content-Type": "application/json"},
      body: JSON.stringify({events: []})});
    const refused = await fetch(`${backend}/info`);
    return {isolated: self.crossOriginIsolated, secure: self.isSecureContext, backend,
            info: {status: info.status, body: await info.json()},
            posted: {status: posted.status, body: await posted.json()},
            refused: refused.status};
  }, developmentToken());
  assert.equal(seen.isolated, true, "the page is cross-origin isolated");
  assert.equal(seen.secure, true);
  assert.equal(seen.backend, shared.site.backend, "/config.json names the backend over https");
  assert.match(seen.backend, new RegExp(`^https://${urlHost.replace(/[[\].]/g, "\\$&")}:\\d+$`));
  assert.equal(seen.info.status, 200);
  assert.ok(Math.abs(seen.info.body.ts_int - Date.now() / 1000) < 60, JSON.stringify(seen.info));
  assert.deepEqual(seen.posted, {status: 200, body: {received: 0, stored: 0}});
  assert.equal(seen.refused, 401, "the token is still required, and the page can read why");
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("the certificate names the address, its key is the owner's alone, its fingerprint is printed",
     {skip}, async () => {
  const served = await new Promise((resolve, reject) => {
    const socket = tls.connect({host: address, port: new URL(shared.site.url).port,
                                rejectUnauthorized: false}, () => {
      resolve(socket.getPeerCertificate());
      socket.end();
    }).on("error", reject);
  });
  assert.equal(served.fingerprint256, shared.site.fingerprint);
  assert.match(served.subjectaltname, /IP Address:/);
  const tlsFolder = path.join(shared.folder, "tls");
  assert.equal(fs.statSync(path.join(tlsFolder, "key.pem")).mode & 0o777, 0o600);
  assert.equal(fs.statSync(tlsFolder).mode & 0o777, 0o700);
});

test("through the site server the backend still decides: other origins, and no login cookie",
     {skip}, async () => {
  const backend = shared.site.backend;
  const preflight = (origin) => ask(`${backend}/events`, {method: "OPTIONS", headers: {
    Origin: origin, "Access-Control-Request-Method": "POST"}});
  assert.equal((await preflight(shared.origin)).status, 204);
  const other = await preflight("https://evil.example");
  assert.equal(other.status, 403);
  assert.equal(other.headers["access-control-allow-origin"], undefined);

  const info = await ask(`${backend}/info`, {headers: {
    Origin: "https://evil.example", Authorization: `Bearer ${developmentToken()}`}});
  assert.equal(info.status, 200);
  assert.equal(info.headers["access-control-allow-origin"], undefined);

  // The backend sees the phone's Host, not loopback: its pages stay this machine's browser's.
  const form = `page=/events.html&token=${developmentToken()}`;
  const login = await ask(`${backend}/login`, {method: "POST", body: form, headers: {
    "Content-Type": "application/x-www-form-urlencoded", "Content-Length": form.length}});
  assert.equal(login.status, 401);
  assert.equal(login.headers["set-cookie"], undefined);
});
