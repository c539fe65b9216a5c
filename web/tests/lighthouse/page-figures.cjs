// The page's figures on a phone, as Lighthouse measures them in the browser tests' chromium:
// mobile performance and accessibility (its accessibility audits are axe-core's rules) on the
// site as ./shoal web serves it, with the development backend beside it, and axe-core's whole
// rule set (Lighthouse's copy) on the playing page. Prints a table of the goals, met or NOT met,
// and the rules that failed; SHOAL_SITE names another site folder.
"use strict";
const {execFile} = require("node:child_process");
const fs = require("node:fs");
const path = require("node:path");
const {serveSite, startBackend, freePort, freshFolder, launchBrowser, openGame, phone} =
  require("../browser/support.cjs");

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

// axe-core's violations on the page once the game plays: the rules' ids.
async function axeViolations(url) {
  const browser = await launchBrowser();
  try {
    const page = await openGame(await browser.newContext(phone), url);
    await page.waitForTimeout(1500);
    await page.addScriptTag({path: require.resolve("axe-core/axe.min.js")});
    return await page.evaluate(async () => (await axe.run()).violations.map((v) => v.id));
  } finally {
    await browser.close();
  }
}

async function main() {
  const port = await freePort();
  const backend = await startBackend(freshFolder(), [`http://127.0.0.1:${port}`]);
  const site = await serveSite(["--port", String(port), "--backend", backend.url]);
  const report = path.join(freshFolder(), "lighthouse.json");
  let axeFailed;
  try {
    await runLighthouse(site.url, report);
    axeFailed = await axeViolations(site.url);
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
  console.log(`Lighthouse's accessibility audits failed: ${failed.join(", ") || "none"}`);
  console.log(`axe-core rules failed on the playing page: ${axeFailed.join(", ") || "none"}`);
  const longTasks = (audit("long-tasks").details?.items || []).map((t) => Math.round(t.duration));
  console.log(`main-thread long tasks (ms): ${longTasks.join(", ") || "none"}`);
}

main().catch((error) => {
  console.error(`page figures: ${error.message}`);
  process.exit(1);
});
