// The development backend under hostile clients, measured from outside: a good client's /info
// latency (wrk) with nothing else, then beside 200 clients that send their request a byte every
// few seconds and 4 that send header lines without end, the backend's memory meanwhile, and the
// time to answer one batch of 100,000 events. Prints a table with each goal met or NOT met.
//   node bench/http/hostile-load.mjs BACKEND_PROGRAM [--seconds S]
// Needs wrk (Debian's package). The slow clients and the header bombs come from addresses of
// 127.0.0.0/8 other than 127.0.0.1, a few connections each, as a crowd of machines would; wrk
// comes from 127.0.0.1.
import {execFileSync, spawn} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {connect} from "node:net";
import {request} from "node:http";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {parseArgs} from "node:util";

const {values: options, positionals} = parseArgs({
  allowPositionals: true,
  options: {seconds: {type: "string", default: "15"}},
});
const program = positionals[0];
const seconds = Number(options.seconds);
if (!program || !(seconds > 0)) {
  console.error("usage: node bench/http/hostile-load.mjs BACKEND_PROGRAM [--seconds S]");
  process.exit(2);
}
try {
  execFileSync("wrk", ["--version"], {stdio: "ignore"});
} catch (error) {
  // wrk prints its usage and exits 1 for --version; only a missing program throws ENOENT.
  if (error.code === "ENOENT") {
    console.error("hostile-load: wrk is not installed (Debian's package wrk)");
    process.exit(2);
  }
}

const SLOW_CLIENTS = 200;
const HEADER_BOMBS = 4;
const SLOW_BYTE_EVERY_MS = 3000;
const BATCH_EVENTS = 100000;
const TOKEN = "hostile-load-token";
const GOALS = {p99Ms: 50, memoryMb: 200, batchMs: 1000};

const folder = mkdtempSync(join(tmpdir(), "shoal-hostile-load-"));
const backend = spawn(program, ["--port", "0", "--data-dir", folder],
                      {env: {...process.env, SHOAL_BACKEND_TOKEN: TOKEN},
                       stdio: ["ignore", "pipe", "inherit"]});
const url = await new Promise((resolve, reject) => {
  let output = "";
  backend.stdout.on("data", (bytes) => {
    output += bytes;
    const found = /Listening on (\S+)/.exec(output);
    if (found) {
      resolve(found[1]);
    }
  });
  backend.on("exit", (code) => reject(new Error(`the backend ended (${code}): ${output}`)));
});
// The request log is not part of what is measured.
backend.stdout.resume();
const port = Number(new URL(url).port);

// Kilobytes the backend holds now and at most (resident set).
function memoryKb() {
  const status = readFileSync(`/proc/${backend.pid}/status`, "utf8");
  const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, "m").exec(status)[1]);
  return {now: field("VmRSS"), most: field("VmHWM")};
}

// wrk's latency distribution for /info over `secs` seconds, from 127.0.0.1; run beside this
// process's own event loop, which goes on driving the attackers.
function wrk(secs) {
  // A request that takes longer than wrk's time-out is left out of its latencies: counted as
  // failed, it fails the goal.
  const child = spawn("wrk", ["-t2", "-c8", `-d${secs}s`, "--timeout", "5s", "--latency", "-H",
                              `Authorization: Bearer ${TOKEN}`, `${url}/info`],
                      {stdio: ["ignore", "pipe", "inherit"]});
  let output = "";
  child.stdout.on("data", (bytes) => (output += bytes));
  return new Promise((resolve) => child.on("exit", () => {
    const ms = (name) => {
      const found = new RegExp(`^\\s+${name}\\s+([\\d.]+)(us|ms|s)`, "m").exec(output);
      return Number(found[1]) * {us: 0.001, ms: 1, s: 1000}[found[2]];
    };
    const requests = Number(/(\d+) requests in/.exec(output)[1]);
    const failed = Number(/Non-2xx or 3xx responses: (\d+)/.exec(output)?.[1] || 0) +
                   [...output.matchAll(/(connect|read|write|timeout) (\d+)/g)]
                     .reduce((sum, found) => sum + Number(found[2]), 0);
    resolve({p50: ms("50%"), p99: ms("99%"), rate: requests / secs, failed});
  }));
}

// Holds a connection from `from` open, and connects again as soon as the backend closes it,
// counting the cuts in stop[cuts]. `start(socket)` sends; what it returns is called at the close.
function reconnecting(from, stop, cuts, start) {
  const open = () => {
    if (stop.now) {
      return;
    }
    const socket = connect({host: "127.0.0.1", port, localAddress: from});
    const finish = start(socket);
    socket.on("data", () => {});
    socket.on("error", () => {});
    socket.on("close", () => {
      finish?.();
      stop.sockets.delete(socket);
      stop[cuts] += stop.now ? 0 : 1;
      setTimeout(open, 10);
    });
    stop.sockets.add(socket);
  };
  open();
}

// A client that sends its request so slowly that it never ends. The slow clients are spread
// over loopback addresses, a few each.
function slowClient(index, stop) {
  const from = `127.0.${1 + Math.floor(index / 250)}.${2 + (index % 250)}`;
  const line = "GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  reconnecting(from, stop, "slowCut", (socket) => {
    let at = 0;
    const timer = setInterval(() => socket.write(line[at++ % line.length]), SLOW_BYTE_EVERY_MS);
    return () => clearInterval(timer);
  });
}

// A connection that sends header lines as fast as the backend takes them.
function headerBomb(index, stop) {
  const lines = `${"X-Bomb: ".padEnd(1000, "b")}\r\n`.repeat(64);
  reconnecting(`127.0.9.${2 + index}`, stop, "bombsCut", (socket) => {
    const pump = () => {
      while (!stop.now && socket.writable && socket.write(lines)) {
        // Until the socket's buffer is full; "drain" goes on.
      }
    };
    socket.on("connect", () => {
      socket.write("GET /info HTTP/1.1\r\nHost: 127.0.0.1\r\n");
      pump();
    });
    socket.on("drain", pump);
  });
}

// Posts one batch of `count` small events; resolves to the milliseconds until the answer.
function postBatch(count, id) {
  const events = [];
  for (let i = 0; i < count; ++i) {
    events.push(`{"event_id":"b${id}-${i}","event_name":"fish_caught"}`);
  }
  const body = `{"events":[${events.join(",")}]}`;
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const sent = request(`${url}/events`, {method: "POST", headers: {
      Authorization: `Bearer ${TOKEN}`, "Content-Type": "application/json",
      "Content-Length": Buffer.byteLength(body)}}, (answer) => {
      let text = "";
      answer.on("data", (bytes) => (text += bytes));
      answer.on("end", () => {
        if (answer.statusCode !== 200 || !text.includes(`"stored":${count}`)) {
          reject(new Error(`the batch got ${answer.statusCode}: ${text.slice(0, 200)}`));
        }
        resolve({ms: Number(process.hrtime.bigint() - started) / 1e6, bytes: body.length});
      });
    });
    sent.on("error", reject);
    sent.end(body);
  });
}

const rows = [];
function row(what, value, goal, met) {
  rows.push({what, value, goal, verdict: goal ? (met ? "met" : "NOT met") : ""});
}

try {
  const quiet = await wrk(Math.min(seconds, 10));
  row("/info alone: p50 / p99 ms", `${quiet.p50.toFixed(2)} / ${quiet.p99.toFixed(2)}`, "", true);
  row("/info alone: requests/s (failed)", `${quiet.rate.toFixed(0)} (${quiet.failed})`, "", true);

  const stop = {now: false, sockets: new Set(), slowCut: 0, bombsCut: 0};
  for (let i = 0; i < SLOW_CLIENTS; ++i) {
    slowClient(i, stop);
  }
  for (let i = 0; i < HEADER_BOMBS; ++i) {
    headerBomb(i, stop);
  }
  // Let every slow client connect and the bombs reach the backend's limits.
  await new Promise((done) => setTimeout(done, 2000));
  let most = 0;
  const sampler = setInterval(() => (most = Math.max(most, memoryKb().now)), 200);
  const parsed = await wrk(seconds);
  clearInterval(sampler);
  const open = stop.sockets.size;
  const cut = {slow: stop.slowCut, bombs: stop.bombsCut};
  stop.now = true;
  for (const socket of stop.sockets) {
    socket.destroy();
  }
  const memory = memoryKb();
  const peakMb = Math.max(most, memory.now) / 1024;
  row(`/info beside ${SLOW_CLIENTS} slow clients and ${HEADER_BOMBS} header bombs: p99 ms`,
      parsed.p99.toFixed(2), `< ${GOALS.p99Ms}, none failed`,
      parsed.p99 < GOALS.p99Ms && parsed.failed === 0);
  row("  the same: p50 ms, requests/s (failed)",
      `${parsed.p50.toFixed(2)}, ${parsed.rate.toFixed(0)} (${parsed.failed})`, "", true);
  row("  attackers' connections open at the end", String(open), "", true);
  row("  connections the backend cut meanwhile: slow clients / header bombs",
      `${cut.slow} / ${cut.bombs}`, "", true);
  row("  backend's memory meanwhile: most resident MB", peakMb.toFixed(1),
      `< ${GOALS.memoryMb}`, peakMb < GOALS.memoryMb);

  const batches = [];
  for (let i = 0; i < 3; ++i) {
    batches.push(await postBatch(BATCH_EVENTS, i));
  }
  const times = batches.map((batch) => batch.ms).sort((a, b) => a - b);
  row(`one batch of ${BATCH_EVENTS} events (${(batches[0].bytes / 1e6).toFixed(1)} MB): ` +
      "median of 3, ms", times[1].toFixed(0), `< ${GOALS.batchMs}`, times[1] < GOALS.batchMs);
  row("  backend's most resident MB over the whole run", (memoryKb().most / 1024).toFixed(1), "",
      true);
} finally {
  backend.kill();
  rmSync(folder, {recursive: true, force: true});
}

console.log("\nThe backend under hostile clients (bench/http/hostile-load.mjs)\n");
console.log("| measure | value | goal | |\n|---|---:|---:|---|");
for (const {what, value, goal, verdict} of rows) {
  console.log(`| ${what} | ${value} | ${goal} | ${verdict} |`);
}
process.exit(0);
