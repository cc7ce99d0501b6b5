// Lighthouse (web/node_modules: npm ci in web/) on the built page, in Debian's headless chromium,
// with its default settings: a simulated mid-range phone on a slow mobile network. The page comes
// from a local static server that gzips it, as a host would. Prints the four scores and the
// first contentful paint; fails (status 1) when accessibility, best practices or SEO is below
// 100, which do not depend on the machine. Performance and the paint are figures, not goals.
//
//   node lighthouse.mjs [SITE_FOLDER [REPORT.json]]
import { writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import lighthouse from "lighthouse";
import { find_chromium, launch, puppeteer_core, serve } from "./chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const site = resolve(process.argv[2] ?? join(here, "../../build-web/site"));
const report = process.argv[3];

const puppeteer = await puppeteer_core();
if (puppeteer === null) throw new Error("no puppeteer-core: run npm ci in web/");
const chromium = find_chromium();
if (chromium === null) throw new Error("no chromium on PATH (or DANKESHI_CHROMIUM)");

const enforced = ["accessibility", "best-practices", "seo"];
const browser = await launch(puppeteer, chromium);
const server = await serve(site, { gzip: true });
let result;
try {
  const page = await browser.browser.newPage();
  result = await lighthouse(
    server.root,
    {
      output: "json",
      logLevel: "error",
      onlyCategories: ["performance", ...enforced],
    },
    undefined,
    page,
  );
} finally {
  await browser.close();
  await server.close();
}

const { lhr } = result;
if (report) writeFileSync(report, result.report);
if (lhr.runtimeError) throw new Error(`Lighthouse: ${lhr.runtimeError.code} ${lhr.runtimeError.message}`);
const score = (id) => Math.round(lhr.categories[id].score * 100);
const paint = lhr.audits["first-contentful-paint"].numericValue / 1000;
console.log(
  `Lighthouse ${lhr.lighthouseVersion}, ${lhr.configSettings.formFactor}: ` +
    `performance ${score("performance")}, accessibility ${score("accessibility")}, ` +
    `best practices ${score("best-practices")}, SEO ${score("seo")}; ` +
    `first contentful paint ${paint.toFixed(2)} s`,
);
let failed = false;
for (const id of enforced) {
  for (const audit of lhr.categories[id].auditRefs) {
    const found = lhr.audits[audit.id];
    if (audit.weight > 0 && found.score !== null && found.score < 1) {
      console.log(`  ${id}: ${audit.id}: ${found.title}`);
    }
  }
  if (score(id) < 100) failed = true;
}
for (const audit of lhr.categories.performance.auditRefs) {
  const found = lhr.audits[audit.id];
  if (audit.weight > 0) console.log(`  performance: ${found.title}: ${found.displayValue ?? ""}`);
}
if (failed) process.exit(1);
