// The site server (serve.mjs) and its https forward to the development backend
// (backend-proxy.mjs), against hostile requests. SHOAL_BACKEND names the backend program.
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import {mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync} from "node:fs";
import {createServer, request} from "node:http";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {after, before, test} from "node:test";
import {fileURLToPath} from "node:url";
import {forwardTo} from "../../tools/backend-proxy.mjs";

const tools = join(dirname(fileURLToPath(import.meta.url)), "../../tools");
const TOKEN = "tools-test-token";
const folder = mkdtempSync(join(tmpdir(), "shoal-tools-test-"));
const started = [];

// Starts a program and resolves to the first match of `ready` in what it prints.
function startPrinting(program, args, ready, env = process.env) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, {stdio: ["ignore", "pipe", "inherit"], env});
    started.push(child);
    let output = "";
    child.stdout.on("data", (bytes) => {
      output += bytes;
      const found = ready.exec(output);
      if (found) {
        resolve(found[1]);
      }
    });
    child.on("exit", (code) => reject(new Error(`${program} ended (${code}): ${output}`)));
  });
}

// One request; resolves to {status, headers, body}, or {error} when the connection failed.
function ask(url, {method = "GET", headers = {}, body} = {}) {
  return new Promise((resolve) => {
    const sent = request(url, {method, headers}, (answer) => {
      let text = "";
      answer.on("data", (bytes) => (text += bytes));
      answer.on("end", () => resolve({status: answer.statusCode, headers: answer.headers,
                                       body: text}));
    });
    sent.on("error", (error) => resolve({error: error.message}));
    if (typeof body === "function") {
      body(sent);
    } else {
      sent.end(body);
    }
  });
}

// Writes `megabytes` MiB in pieces, then ends; stops quietly when the other side has gone.
function streamed(megabytes) {
  return (sent) => {
    const piece = Buffer.alloc(1024 * 1024, "x");
    let left = megabytes;
    const more = () => {
      while (left > 0) {
        left -= 1;
        if (!sent.write(piece)) {
          sent.once("drain", more);
          return;
        }
      }
      sent.end();
    };
    sent.on("error", () => {});
    more();
  };
}

const site = {};
const proxied = {};

before(async () => {
  const root = join(folder, "site");
  mkdirSync(root);
  mkdirSync(join(folder, "outside"));
  writeFileSync(join(root, "index.html"), "<p>the page</p>");
  writeFileSync(join(folder, "outside", "secret.txt"), "outside the site");
  symlinkSync(join(folder, "outside", "secret.txt"), join(root, "leak.txt"));
  symlinkSync(join(folder, "outside"), join(root, "leaks"));
  symlinkSync("index.html", join(root, "inner.html"));
  site.url = await startPrinting(process.execPath,
    [join(tools, "serve.mjs"), "--root", root, "--port", "0"], /serving (\S+)\//);

  // The proxy in front of a real backend, and in front of one that tells what it was sent.
  const env = {...process.env, SHOAL_BACKEND_TOKEN: TOKEN};
  const backendUrl = await startPrinting(process.env.SHOAL_BACKEND,
    ["--port", "0", "--data-dir", join(folder, "data")], /Listening on (\S+)/, env);
  proxied.real = await listening(createServer(forwardTo(backendUrl, "192.0.2.7")));
  proxied.seen = [];
  const echo = await listening(createServer((incoming, answer) => {
    proxied.seen.push(incoming.headers);
    answer.writeHead(303, {"Set-Cookie": ["shoal_session=abc; Path=/; HttpOnly"],
                           Location: "/events.html"});
    answer.end();
  }));
  proxied.echoServer = echo.server;
  proxied.echo = await listening(createServer(forwardTo(echo.url, "192.0.2.7")));
});

async function listening(server) {
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  started.push({kill: () => server.close()});
  return {server, url: `http://127.0.0.1:${server.address().port}`};
}

after(() => {
  for (const child of started) {
    child.kill();
  }
  rmSync(folder, {recursive: true, force: true});
});

test("the site server answers a malformed escape with 400 and goes on serving", async () => {
  assert.equal((await ask(`${site.url}/%E0%A4%A`)).status, 400);
  assert.equal((await ask(`${site.url}/%`)).status, 400);
  assert.equal((await ask(`${site.url}/index.html`)).status, 200);
});

test("the site server never follows a link out of the site folder", async () => {
  assert.equal((await ask(`${site.url}/leak.txt`)).status, 404);
  assert.equal((await ask(`${site.url}/leaks/secret.txt`)).status, 404);
  const inner = await ask(`${site.url}/inner.html`);
  assert.equal(inner.status, 200);
  assert.equal(inner.body, "<p>the page</p>");
});

test("the site server serves GET and HEAD only", async () => {
  const head = await ask(`${site.url}/index.html`, {method: "HEAD"});
  assert.equal(head.status, 200);
  assert.equal(head.body, "");
  for (const method of ["POST", "PUT", "DELETE", "OPTIONS"]) {
    const refused = await ask(`${site.url}/index.html`,
                              {method, body: method === "OPTIONS" ? undefined : "x"});
    assert.equal(refused.status, 405, `${method}: ${JSON.stringify(refused)}`);
    assert.equal(refused.headers.allow, "GET, HEAD");
  }
});

test("the proxy presents its own address as the Host, whatever the client claims", async () => {
  const port = new URL(proxied.echo.url).port;
  const answer = await ask(`${proxied.echo.url}/login`, {method: "POST",
    headers: {Host: "127.0.0.1:8787"}, body: "token=x"});
  assert.equal(answer.status, 303);
  assert.equal(proxied.seen.at(-1).host, `192.0.2.7:${port}`);
});

test("through the proxy the session cookie is for https only", async () => {
  const answer = await ask(`${proxied.echo.url}/login`, {method: "POST", body: "token=x"});
  assert.deepEqual(answer.headers["set-cookie"], ["shoal_session=abc; Path=/; HttpOnly; Secure"]);
});

test("a network client claiming a loopback Host gets no session from the real backend",
     async () => {
  const form = `page=/events.html&token=${TOKEN}`;
  const answer = await ask(`${proxied.real.url}/login`, {method: "POST", body: form, headers: {
    Host: "127.0.0.1", "Content-Type": "application/x-www-form-urlencoded"}});
  assert.equal(answer.status, 401);
  assert.equal(answer.headers["set-cookie"], undefined);
});

test("the backend's refusal of a body too large reaches the client through the proxy",
     async () => {
  const authorized = {Authorization: `Bearer ${TOKEN}`, "Content-Type": "application/json"};
  const chunked = await ask(`${proxied.real.url}/events`, {method: "POST", headers: authorized,
                                                           body: streamed(20)});
  assert.equal(chunked.status, 413, JSON.stringify(chunked));
  const declared = await ask(`${proxied.real.url}/events`, {method: "POST",
    headers: {...authorized, "Content-Length": String(20 * 1024 * 1024)}, body: streamed(20)});
  assert.equal(declared.status, 413, JSON.stringify(declared));
  assert.equal((await ask(`${proxied.real.url}/info`, {headers: authorized})).status, 200);
});
