// The development backend over TLS for a page served over https on the local network: browsers
// block the page's http requests, and the backend itself stays on loopback. Requests go through
// with their Origin, so the backend's own CORS answers decide for the page's origin. The Host is
// the one this proxy serves as, never the client's: the backend gives its login cookie only to a
// loopback Host, which a network client could otherwise just claim. The backend's answers come
// back as they are, a refusal of a body too large among them, with its cookie marked Secure.
import {request as httpRequest} from "node:http";

// Headers that belong to one connection, not to the request or answer itself.
const HOP_BY_HOP = new Set(["connection", "keep-alive", "proxy-authenticate",
                            "proxy-authorization", "proxy-connection", "te", "trailer",
                            "transfer-encoding", "upgrade"]);
const WAIT_MS = 15000;

function endToEnd(headers) {
  return Object.fromEntries(Object.entries(headers).filter(([name]) => !HOP_BY_HOP.has(name)));
}

// The browser keeps the cookie for https only: this proxy's answers reach it over TLS.
function secureCookies(headers) {
  const cookies = headers["set-cookie"];
  if (cookies) {
    headers["set-cookie"] = cookies.map((cookie) =>
      /;\s*secure\s*(;|$)/i.test(cookie) ? cookie : `${cookie}; Secure`);
  }
  return headers;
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

// A request handler forwarding to `target` (an http URL on loopback), presenting itself to the
// backend as `publicHost` (the address the clients reach this proxy at, without a port).
export function forwardTo(target, publicHost) {
  let backend = null;
  try {
    backend = new URL(target);
  } catch {
    // Refused below.
  }
  if (backend?.protocol !== "http:") {
    throw new Error(`the backend to forward to must be an http URL, not "${target}"`);
  }
  if (!publicHost) {
    throw new Error("the proxy needs the address it is reached at");
  }
  const hostName = publicHost.includes(":") ? `[${publicHost}]` : publicHost;
  return (request, response) => {
    // Only a path: an absolute URL here would send the request elsewhere.
    if (!request.url.startsWith("/")) {
      return fail(response, 400, "only a path is forwarded");
    }
    const headers = endToEnd(request.headers);
    headers.host = `${hostName}:${request.socket.localPort}`;
    // A body waits for the backend's go-ahead: a refusal from the headers alone (401, 413)
    // then comes back before anything is sent, instead of cutting the connection under it.
    const hasBody = Number(request.headers["content-length"] || 0) > 0 ||
                    request.headers["transfer-encoding"] !== undefined;
    if (hasBody) {
      headers.expect = "100-continue";
    }
    let answered = false;
    const forwarded = httpRequest({
      host: backend.hostname, port: backend.port, method: request.method, path: request.url,
      headers, timeout: WAIT_MS,
    }, (answer) => {
      answered = true;
      response.writeHead(answer.statusCode, secureCookies(endToEnd(answer.headers)));
      answer.pipe(response);
      // What the backend did not take is read and dropped, so the client gets the answer.
      request.unpipe(forwarded);
      request.resume();
    });
    forwarded.on("timeout", () => forwarded.destroy(new Error("no answer in time")));
    forwarded.on("error", (error) => {
      // After its answer the backend may close while the body is still coming.
      request.unpipe(forwarded);
      request.resume();
      if (!answered) {
        console.error(`serve.mjs: the backend at ${target}: ${error.message}`);
        fail(response, 502, "the development backend does not answer");
      }
    });
    if (hasBody) {
      forwarded.on("continue", () => request.pipe(forwarded));
    } else {
      request.pipe(forwarded);
    }
  };
}
