// The browser web-requests contract's server: node's http on loopback, on node's main thread,
// answering each request with the status and body its path names ("/status/404/missing" answers
// 404 with "missing"; a 204 has no body) and keeping what it received.
mergeInto(LibraryManager.library, {
  $scriptedServers: [],

  // Starts a server; its port is stored at `port` (and waiters woken) once node has bound it.
  shoal_scripted_server_start__deps: ["$scriptedServers"],
  shoal_scripted_server_start__proxy: "sync",
  shoal_scripted_server_start__sig: "ii",
  shoal_scripted_server_start: function(port) {
    const received = [];
    const server = require("http").createServer((request, response) => {
      const pieces = [];
      request.on("data", (piece) => pieces.push(piece));
      request.on("end", () => {
        const headers = [];
        for (let i = 0; i + 1 < request.rawHeaders.length; i += 2) {
          headers.push([request.rawHeaders[i], request.rawHeaders[i + 1]]);
        }
        received.push({method: request.method, url: request.url, headers,
                       body: Buffer.concat(pieces).toString("utf8")});
        const named = /\/status\/(\d+)(?:\/([^?]*))?/.exec(request.url);
        const code = named ? Number(named[1]) : 200;
        const body = named && code !== 204 ? (named[2] || "") : "";
        response.writeHead(code, {"Content-Type": "text/plain",
                                  "Content-Length": Buffer.byteLength(body),
                                  "Connection": "close"});
        response.end(body);
      });
    });
    server.listen(0, "127.0.0.1", () => {
      Atomics.store(HEAP32, port >> 2, server.address().port);
      Atomics.notify(HEAP32, port >> 2);
    });
    scriptedServers.push({server, received});
    return scriptedServers.length - 1;
  },

  // What the server received, as JSON [{method, url, headers: [[name, value]...], body}...].
  shoal_scripted_server_received__deps: ["$scriptedServers"],
  shoal_scripted_server_received__proxy: "sync",
  shoal_scripted_server_received__sig: "ii",
  shoal_scripted_server_received: function(id) {
    return allocateUTF8(JSON.stringify(scriptedServers[id].received));
  },

  shoal_scripted_server_stop__deps: ["$scriptedServers"],
  shoal_scripted_server_stop__proxy: "sync",
  shoal_scripted_server_stop__sig: "vi",
  shoal_scripted_server_stop: function(id) {
    const server = scriptedServers[id].server;
    server.close();
    server.closeAllConnections();
  },
});
