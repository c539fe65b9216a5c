// Serves the browser build's site folder for ./shoal web and the browser tests: the headers that
// give the page cross-origin isolation (the module's threads need SharedArrayBuffer), the right
// types, and gzip for browsers that ask for it. Prints "serving http://HOST:PORT/" once it
// listens. GET /config.json tells the page where the development backend is (--backend); without
// one the page plays without it. Only GET and HEAD, and only files inside the site folder (a link
// in it too, when what it points to is inside); a malformed path gets 400.
//   node serve.mjs --root DIR [--host 127.0.0.1] [--port 8080] [--backend URL]
// For a phone on the local network, which isolates only a page of a secure context:
//   node serve.mjs --root DIR --host ADDR --tls [--port 8080]
//                  [--backend-proxy http://127.0.0.1:8787 [--backend-port 8788]]
// serves the site over https with the certificate of certificate.mjs, and the loopback backend
// over https on a second port (backend-proxy.mjs), which /config.json then names. It prints the
// backend's URL ("backend URL") and the certificate's fingerprint before the "serving" line.
import {createServer} from "node:http";
import {createServer as createTlsServer} from "node:https";
import {readFile, realpath, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {parseArgs} from "node:util";
import {gzipSync} from "node:zlib";
import {forwardTo} from "./backend-proxy.mjs";
import {siteCertificate} from "./certificate.mjs";

let options;
try {
  options = parseArgs({options: {
    root: {type: "string", default: ""}, host: {type: "string", default: "127.0.0.1"},
    port: {type: "string", default: "8080"}, backend: {type: "string", default: ""},
    tls: {type: "boolean", default: false}, "backend-proxy": {type: "string", default: ""},
    "backend-port": {type: "string", default: "8788"},
  }}).values;
} catch (error) {
  console.error(`serve.mjs: ${error.message}`);
  process.exit(2);
}
for (const name of ["port", "backend-port"]) {
  if (!/^\d+$/.test(options[name]) || Number(options[name]) > 65535) {
    console.error(`serve.mjs: --${name} must be a port number, not "${options[name]}"`);
    process.exit(2);
  }
}
if (options["backend-proxy"] && !options.tls) {
  console.error("serve.mjs: --backend-proxy is for --tls: without it give the page --backend");
  process.exit(2);
}
const root = resolve(options.root);
const urlHost = options.host.includes(":") ? `[${options.host}]` : options.host;
const scheme = options.tls ? "https" : "http";
let tls = null;
if (options.tls) {
  try {
    tls = siteCertificate(options.host);
  } catch (error) {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(2);
  }
}
// Known once the backend's port listens.
let backendUrl = options.backend;

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".json": "application/json",
};
const compressed = new Map();  // path -> {mtime, body}

// The site's real folder: a link inside it is served only when what it points to is inside too.
const realRoot = await realpath(root).catch(() => root);

async function answer(request, response) {
  if (request.method !== "GET" && request.method !== "HEAD") {
    // The body is not read, so the connection cannot carry another request.
    return send(response, 405, "text/plain", "only GET and HEAD are served",
                {Allow: "GET, HEAD", Connection: "close"});
  }
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://page").pathname);
  } catch {
    return send(response, 400, "text/plain", "a malformed path");
  }
  if (path === "/config.json") {
    return send(response, 200, TYPES[".json"], JSON.stringify({backend: backendUrl}),
                {"Cache-Control": "no-store"});
  }
  // Only files inside the site folder: ".." and absolute tricks end at 404.
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (!isInside(root, file)) {
    return send(response, 404, "text/plain", "not found");
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    return send(response, 404, "text/plain", "not found");
  }
  if (!info.isFile() || !isInside(realRoot, await realpath(file))) {
    return send(response, 404, "text/plain", "not found");
  }
  const type = TYPES[extname(file)] || "application/octet-stream";
  let body = await readFile(file);
  const headers = {"Cache-Control": "no-cache"};
  if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
    let entry = compressed.get(file);
    if (!entry || entry.mtime !== info.mtimeMs) {
      entry = {mtime: info.mtimeMs, body: gzipSync(body, {level: 9})};
      compressed.set(file, entry);
    }
    body = entry.body;
    headers["Content-Encoding"] = "gzip";
  }
  send(response, 200, type, body, headers);
}

function isInside(folder, file) {
  return file === folder || file.startsWith(folder + sep);
}

function send(response, status, type, body, headers = {}) {
  response.writeHead(status, {
    "Content-Type": type,
    "Content-Length": Buffer.byteLength(body),
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cross-Origin-Resource-Policy": "same-origin",
    ...headers,
  });
  response.end(body);
}

// Listens, or ends the process saying what could not listen; resolves to the port.
function listen(server, port, what) {
  return new Promise((done) => {
    server.on("error", (error) => {
      console.error(`serve.mjs: cannot listen on ${options.host}:${port} for ${what}: ` +
                    error.message);
      process.exit(1);
    });
    server.listen(Number(port), options.host, () => done(server.address().port));
  });
}

function serverFor(handler) {
  return tls ? createTlsServer({cert: tls.cert, key: tls.key}, handler) : createServer(handler);
}

const site = serverFor((request, response) => {
  answer(request, response).catch((error) => {
    console.error(`serve.mjs: ${request.url}: ${error.message}`);
    if (!response.headersSent) {
      send(response, 500, "text/plain", "error");
    }
  });
});

if (options["backend-proxy"]) {
  let forward;
  try {
    forward = forwardTo(options["backend-proxy"], options.host);
  } catch (error) {
    console.error(`serve.mjs: ${error.message}`);
    process.exit(2);
  }
  const port = await listen(serverFor(forward), options["backend-port"], "the backend");
  backendUrl = `${scheme}://${urlHost}:${port}`;
}
const port = await listen(site, options.port, "the site");
if (options["backend-proxy"]) {
  console.log(`backend ${backendUrl} -> ${options["backend-proxy"]}`);
}
if (tls) {
  console.log(`certificate SHA-256 ${tls.fingerprint} (${tls.folder})`);
  console.log("The phone warns once that this certificate is not trusted: it was made on this " +
              "machine. Check that the fingerprint matches and go on.");
}
// Last: whoever waits for this line has every other one.
console.log(`serving ${scheme}://${urlHost}:${port}/`);
