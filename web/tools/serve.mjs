// Serves the browser build's site folder for ./shoal web and the browser tests: the headers that
// give the page cross-origin isolation (the module's threads need SharedArrayBuffer), the right
// types, and gzip for browsers that ask for it. Prints "serving http://HOST:PORT/" once it
// listens. GET /config.json tells the page where the development backend is (--backend); without
// one the page plays without it.
//   node serve.mjs --root DIR [--host 127.0.0.1] [--port 8080] [--backend URL]
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const options = {root: "", host: "127.0.0.1", port: 8080, backend: ""};
for (let i = 2; i < process.argv.length; i += 2) {
  const name = process.argv[i].replace(/^--/, "");
  if (!(name in options) || process.argv[i + 1] === undefined) {
    console.error(`serve.mjs: unknown option or missing value: ${process.argv[i]}`);
    process.exit(2);
  }
  options[name] = name === "port" ? Number(process.argv[i + 1]) : process.argv[i + 1];
}
const root = resolve(options.root);

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".json": "application/json",
};
const compressed = new Map();  // path -> {mtime, body}

async function answer(request, response) {
  const path = decodeURIComponent(new URL(request.url, "http://page").pathname);
  if (path === "/config.json") {
    return send(response, 200, TYPES[".json"], JSON.stringify({backend: options.backend}),
                {"Cache-Control": "no-store"});
  }
  // Only files inside the site folder: ".." and absolute tricks end at 404.
  const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
  if (file !== root && !file.startsWith(root + sep)) {
    return send(response, 404, "text/plain", "not found");
  }
  let info;
  try {
    info = await stat(file);
  } catch {
    return send(response, 404, "text/plain", "not found");
  }
  if (!info.isFile()) {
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

const server = createServer((request, response) => {
  answer(request, response).catch((error) => {
    console.error(`serve.mjs: ${request.url}: ${error.message}`);
    if (!response.headersSent) {
      send(response, 500, "text/plain", "error");
    }
  });
});
server.on("error", (error) => {
  console.error(`serve.mjs: cannot listen on ${options.host}:${options.port}: ${error.message}`);
  process.exit(1);
});
server.listen(options.port, options.host, () => {
  const {port} = server.address();
  const host = options.host.includes(":") ? `[${options.host}]` : options.host;
  console.log(`serving http://${host}:${port}/`);
});
