// The development backend over TLS for a page served over https on the local network: browsers
// block the page's http requests, and the backend itself stays on loopback. Requests go through
// as they came, Origin and Host included, so the backend's own checks decide: its CORS answers
// for the page's origin, and its login cookie, which a Host other than loopback never gets.
import {request as httpRequest} from "node:http";

// Headers that belong to one connection, not to the request or answer itself.
const HOP_BY_HOP = new Set(["connection", "keep-alive", "proxy-authenticate",
                            "proxy-authorization", "proxy-connection", "te", "trailer",
                            "transfer-encoding", "upgrade"]);
const WAIT_MS = 15000;

function endToEnd(headers) {
  return Object.fromEntries(Object.entries(headers).filter(([name]) => !HOP_BY_HOP.has(name)));
}

function fail(response, status, message) {
  if (response.headersSent) {
    response.destroy();
    return;
  }
  const body = JSON.stringify({error: message});
  response.writeHead(status, {"Content-Type": "application/json",
                              "Content-Length": Buffer.byteLength(body)});
  response.end(body);
}

// A request handler forwarding to `target` (an http URL on loopback).
export function forwardTo(target) {
  let backend = null;
  try {
    backend = new URL(target);
  } catch {
    // Refused below.
  }
  if (backend?.protocol !== "http:") {
    throw new Error(`the backend to forward to must be an http URL, not "${target}"`);
  }
  return (request, response) => {
    // Only a path: an absolute URL here would send the request elsewhere.
    if (!request.url.startsWith("/")) {
      return fail(response, 400, "only a path is forwarded");
    }
    const forwarded = httpRequest({
      host: backend.hostname, port: backend.port, method: request.method, path: request.url,
      headers: endToEnd(request.headers), timeout: WAIT_MS,
    }, (answer) => {
      response.writeHead(answer.statusCode, endToEnd(answer.headers));
      answer.pipe(response);
    });
    forwarded.on("timeout", () => forwarded.destroy(new Error("no answer in time")));
    forwarded.on("error", (error) => {
      console.error(`serve.mjs: the backend at ${target}: ${error.message}`);
      fail(response, 502, "the development backend does not answer");
    });
    request.pipe(forwarded);
  };
}
