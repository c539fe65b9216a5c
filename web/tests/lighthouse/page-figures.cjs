// The page's figures on a phone, as Lighthouse measures them in the browser tests' chromium:
// mobile performance and accessibility (its accessibility audits are axe-core's rules) on the
// site as ./shoal web serves it, with the development backend beside it. Prints a table of the
// goals, met or NOT met, and the audits that failed; SHOAL_SITE names another site folder.
"use strict";
const {execFile} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {serveSite, startBackend, freePort, freshFolder} = require("../browser/support.cjs");

const lighthouse = path.join(__dirname, "node_modules/.bin/lighthouse");
const browserPath = process.env.SHOAL_CHROMIUM || "/usr/bin/chromium";
const goals = {performance: 90, accessibility: 95};

function runLighthouse(url, report) {
  const flags = ["--headless=new", "--enable-unsafe-swiftshader", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--no-first-run"];
  if (process.getuid?.() === 0) {
    flags.push("--no-sandbox");
  }
  return new Promise((resolve, reject) => {
    execFile(lighthouse, [url, "--quiet", "--output=json", `--output-path=${report}`,
                          "--only-categories=performance,accessibility,seo",
                          `--chrome-flags=${flags.join(" ")}`],
             {env: {...process.env, CHROME_PATH: browserPath}, maxBuffer: 1 << 26},
             (error, stdout, stderr) => (error ? reject(new Error(stderr || error.message))
                                               : resolve()));
  });
}

async function main() {
  const port = await freePort();
  const backend = await startBackend(freshFolder(), [`http://127.0.0.1:${port}`]);
  const site = await serveSite(["--port", String(port), "--backend", backend.url]);
  const report = path.join(freshFolder(), "lighthouse.json");
  try {
    await runLighthouse(site.url, report);
  } finally {
    await site.stop();
    await backend.stop();
  }
  const result = JSON.parse(fs.readFileSync(report, "utf8"));
  const score = (name) => Math.round(result.categories[name].score * 100);
  const audit = (name) => result.audits[name];
  console.log("\npage on a phone (Lighthouse " + result.lighthouseVersion + ", mobile)");
  console.log("| figure | measured | goal | |");
  console.log("|---|---|---|---|");
  for (const [name, goal] of Object.entries(goals)) {
    console.log(`| ${name} | ${score(name)} | at least ${goal} | ${score(name) >= goal ? "met" : "NOT met"} |`);
  }
  console.log(`| seo | ${score("seo")} | | |`);
  for (const name of ["total-blocking-time", "interactive", "first-contentful-paint",
                      "largest-contentful-paint", "speed-index"]) {
    console.log(`| ${audit(name).title} | ${audit(name).displayValue} | | |`);
  }
  const failed = result.categories.accessibility.auditRefs
    .map((ref) => audit(ref.id))
    .filter((a) => a.score !== null && a.score < 1)
    .map((a) => a.id);
  console.log(`accessibility audits failed (axe rules): ${failed.join(", ") || "none"}`);
  const longTasks = (audit("long-tasks").details?.items || []).map((t) => Math.round(t.duration));
  console.log(`main-thread long tasks (ms): ${longTasks.join(", ") || "none"}`);
}

main().catch((error) => {
  console.error(`page figures: ${error.message}`);
  process.exit(1);
});
