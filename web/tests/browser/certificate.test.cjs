// The site's certificate for a phone: kept while it fits, made again when it does not.
"use strict";
const {test, beforeEach, afterEach} = require("node:test");
const assert = require("node:assert/strict");
const {X509Certificate} = require("node:crypto");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const {repository} = require("./support.cjs");

const tools = import(path.join(repository, "web/tools/certificate.mjs"));
let cache;

beforeEach(() => {
  cache = fs.mkdtempSync(path.join(os.tmpdir(), "shoal-certificate-"));
  process.env.SHOAL_WEB_CACHE = cache;
});
afterEach(() => fs.rmSync(cache, {recursive: true, force: true}));

const kept = (name) => path.join(cache, "tls", name);

test("the same address keeps its certificate", async () => {
  const {siteCertificate} = await tools;
  const first = siteCertificate("192.0.2.10");
  assert.equal(siteCertificate("192.0.2.10").fingerprint, first.fingerprint);
  const certificate = new X509Certificate(first.cert);
  assert.equal(certificate.checkIP("192.0.2.10"), "192.0.2.10");
  assert.equal(certificate.fingerprint256, first.fingerprint);
});

for (const [what, spoil, host] of [
  ["another address", () => {}, "192.0.2.11"],
  ["a host name instead", () => {}, "shoal-box.local"],
  ["a lost key", () => fs.rmSync(kept("key.pem")), "192.0.2.10"],
  ["a lost certificate", () => fs.rmSync(kept("cert.pem")), "192.0.2.10"],
  ["a damaged certificate", () => fs.writeFileSync(kept("cert.pem"), "not a certificate"),
   "192.0.2.10"],
]) {
  test(`${what} makes a new certificate that names it`, async () => {
    const {siteCertificate} = await tools;
    const before = siteCertificate("192.0.2.10");
    spoil();
    const after = siteCertificate(host);
    assert.notEqual(after.fingerprint, before.fingerprint);
    const certificate = new X509Certificate(after.cert);
    const named = host.endsWith(".local") ? certificate.checkHost(host) : certificate.checkIP(host);
    assert.equal(named, host);
    assert.equal(fs.statSync(kept("key.pem")).mode & 0o777, 0o600);
    assert.deepEqual(fs.readdirSync(path.join(cache, "tls")).sort(), ["cert.pem", "key.pem"]);
  });
}

test("an address no phone can open, or a text that is none, is refused", async () => {
  const {siteCertificate} = await tools;
  for (const host of ["0.0.0.0", "::", "", "192.0.2.10,DNS:evil.example", "a b"]) {
    assert.throws(() => siteCertificate(host), /address|host name/, host);
  }
  assert.equal(fs.existsSync(path.join(cache, "tls", "cert.pem")), false);
});
