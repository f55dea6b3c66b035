// End-to-end test of the lab page: serves the assembled page on 127.0.0.1,
// drives it in headless Chromium through its controls, reads back the console
// text and the bytes of every file offered for download, and compares each
// run with the native program run on the downloaded answer file. Console
// texts (iteration and sweep counts) must be equal; files must be equal byte
// for byte except for the differences the page states for wingsection and
// sectionflow. Also checks the controls' refusals, and takes a screenshot of
// each view into the output folder. Nothing outside 127.0.0.1 is reached.
//
// node web_lab.mjs --site DIR --node-modules DIR --bin DIR --examples DIR
//                  --chromium PATH --output DIR
import { createRequire } from "node:module";
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const k of ["site", "node-modules", "bin", "examples", "chromium", "output"]) {
  if (!args[k]) throw new Error(`missing --${k}`);
}
const require = createRequire(path.join(path.resolve(args["node-modules"]), "index.js"));
const { chromium } = require("playwright-core");
fs.mkdirSync(args.output, { recursive: true });

// The differences the page states (section "How the browser's results
// compare"): any real of these programs' tables may differ from the native
// one by at most this much; every other program must give the same bytes.
// sectionflow's bound is relative to the larger of 1 and the value, since
// Cp = 1 - |W|^2 is formed on the scale of 1 whatever its size: measured at
// most 92 units of 2^-52 (2.0e-14, a Cp of -0.94 beside the leading edge of
// the thin cambered section, where |zeta + 1| is small and magnifies a
// last-bit difference of a sine about 70 times); the bound, 1e-13 (450
// units), leaves a factor of 5 for other cases' conditioning and lies far
// below what any change of formula or constant gives (1e-6 and more).
const stated = {
  wingsection: { absolute: 1e-15 },
  sectionflow: { scaled: 1e-13 },
};

// ---------------------------------------------------------------- server
// The static server of the README's command: Python's, on 127.0.0.1, on a
// port the system chooses (read back from its first line).
const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "--directory", path.resolve(args.site), "0"], {
  stdio: ["ignore", "pipe", "ignore"],
});
const port = await new Promise((resolve, reject) => {
  let seen = "";
  server.stdout.on("data", (chunk) => {
    seen += chunk;
    const m = seen.match(/port (\d+)/);
    if (m) resolve(m[1]);
  });
  server.on("exit", (code) => reject(new Error(`the static server ended with status ${code}`)));
});
const origin = `http://127.0.0.1:${port}`;

// ---------------------------------------------------------------- native runs
function runNative(program, answers) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "web-lab-"));
  const r = spawnSync(path.resolve(args.bin, program), { cwd: dir, input: answers });
  if (r.error) throw r.error;
  const files = {};
  for (const name of fs.readdirSync(dir)) files[name] = fs.readFileSync(path.join(dir, name));
  fs.rmSync(dir, { recursive: true });
  return { status: r.status, stdout: r.stdout, stderr: r.stderr, files };
}

// ---------------------------------------------------------------- comparison
const bits = new DataView(new ArrayBuffer(8));
function ordered(x) {
  bits.setFloat64(0, x);
  const v = bits.getBigInt64(0);
  return v < 0n ? -(v & 0x7fffffffffffffffn) : v;
}
const stats = {};
const failures = [];
function fail(message) {
  failures.push(message);
  console.log(`FAIL ${message}`);
}

// The same figures for each result file name, and where the largest
// difference in units of the last place lies.
const fileStats = {};
function newStats() {
  return {
    runs: new Set(), files: 0, identical: 0, reals: 0, differing: 0, lines: 0,
    absolute: 0, worstAbsolute: "", relative: 0, ulps: 0n, worst: "", scaled: 0, worstScaled: "",
  };
}

function compareFile(program, label, name, native, web) {
  const s = (stats[program] ??= newStats());
  const f = (fileStats[`${program} ${name}`] ??= newStats());
  s.files++;
  f.files++;
  if (Buffer.compare(native, Buffer.from(web)) === 0) {
    s.identical++;
    f.identical++;
    return;
  }
  const bound = stated[program];
  if (!bound) return fail(`${label}: ${name} differs from the native bytes`);
  const a = native.toString("latin1").split("\n");
  const b = Buffer.from(web).toString("latin1").split("\n");
  if (a.length !== b.length) return fail(`${label}: ${name} has ${b.length} lines, native ${a.length}`);
  for (let i = 0; i < a.length; i++) {
    if (a[i] === b[i]) continue;
    s.lines++;
    f.lines++;
    const ta = a[i].trim().split(/\s+/);
    const tb = b[i].trim().split(/\s+/);
    if (ta.length !== tb.length || a[i].length !== b[i].length) return fail(`${label}: ${name} line ${i + 1} differs in layout`);
    for (let k = 0; k < ta.length; k++) {
      if (ta[k] === tb[k]) continue;
      const x = Number(ta[k]);
      const y = Number(tb[k]);
      if (!Number.isFinite(x) || !Number.isFinite(y)) return fail(`${label}: ${name} line ${i + 1}: ${ta[k]} against ${tb[k]}`);
      const d = Math.abs(x - y);
      const rel = d / Math.max(Math.abs(x), Math.abs(y));
      // The difference in units of 2^-52 of the larger of 1 and the value:
      // the rounding of a sum of terms of order 1, such as Cp = 1 - |W|^2,
      // whatever the size of the result.
      const scaled = d / Math.max(1, Math.abs(x), Math.abs(y)) / Number.EPSILON;
      let u = ordered(x) - ordered(y);
      if (u < 0n) u = -u;
      for (const t of [s, f]) {
        if (scaled > t.scaled) {
          t.scaled = scaled;
          t.worstScaled = `${label}, line ${i + 1}: ${ta[k]} native, ${tb[k]} browser`;
        }
        t.differing++;
        if (d > t.absolute) t.worstAbsolute = `${label}, line ${i + 1}: ${ta[k]} native, ${tb[k]} browser`;
        t.absolute = Math.max(t.absolute, d);
        if (Math.max(Math.abs(x), Math.abs(y)) > 1e-3) {
          t.relative = Math.max(t.relative, rel);
          if (u > t.ulps) {
            t.ulps = u;
            t.worst = `${label}, line ${i + 1}: ${ta[k]} native, ${tb[k]} browser`;
          }
        }
      }
      const within = (bound.absolute !== undefined && d <= bound.absolute) ||
        (bound.relative !== undefined && rel <= bound.relative) ||
        (bound.scaled !== undefined && d <= bound.scaled * Math.max(1, Math.abs(x), Math.abs(y)));
      if (!within) fail(`${label}: ${name} line ${i + 1}: ${tb[k]} against native ${ta[k]}, beyond the stated bound`);
    }
  }
}

// ---------------------------------------------------------------- browser
const userData = fs.mkdtempSync(path.join(os.tmpdir(), "web-lab-chromium-"));
// A new empty profile; no background traffic, updates, sync or QUIC.
const context = await chromium.launchPersistentContext(userData, {
  executablePath: args.chromium,
  headless: true,
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  viewport: { width: 1380, height: 900 },
  acceptDownloads: false,
});
const outside = [];
await context.route("**/*", (route) => {
  const url = route.request().url();
  if (url.startsWith(`${origin}/`) || url.startsWith("blob:") || url.startsWith("data:")) return route.continue();
  outside.push(url);
  return route.abort();
});
const page = await context.newPage();
page.on("pageerror", (e) => fail(`page error: ${e.message}`));
page.on("console", (m) => {
  if (m.type() === "error") fail(`console error: ${m.text()}`);
});
await page.goto(`${origin}/index.html`);
await page.waitForSelector("body[data-ready=true]");
const available = await page.evaluate(() =>
  Object.fromEntries([...document.querySelectorAll(".view")].map((v) => [v.id, v.dataset.state !== "unavailable"])));

async function setAnswers(program, lines) {
  await page.click(`#tab-${program}`);
  await page.evaluate(({ program, lines }) => {
    const rest = [...lines];
    for (const row of document.querySelectorAll(`#${program}-form .control`)) {
      if (row.hidden) continue;
      const input = row.querySelector("input, select");
      input.value = rest.shift() ?? "";
      input.dispatchEvent(new Event("input", { bubbles: true }));
    }
  }, { program, lines });
}

async function runInPage(program, lines) {
  await setAnswers(program, lines);
  await page.click(`#${program}-run`);
  await page.waitForFunction((p) => ["done", "error"].includes(document.getElementById(p).dataset.state), program, { timeout: 120000 });
  return page.evaluate(async (p) => {
    const section = document.getElementById(p);
    const spans = section.querySelectorAll(`#${p}-console span`);
    const files = {};
    for (const a of section.querySelectorAll(`#${p}-files a[download]`)) {
      const bytes = new Uint8Array(await (await fetch(a.href)).arrayBuffer());
      files[a.getAttribute("download")] = Array.from(bytes);
    }
    return {
      state: section.dataset.state,
      stdout: spans[0]?.textContent ?? "",
      stderr: spans[1]?.textContent ?? "",
      status: Number(section.querySelector(`#${p}-console`).dataset.status),
      files,
      figures: section.querySelector(`#${p}-figures`).textContent,
    };
  }, program);
}

const cases = [];
for (const name of fs.readdirSync(args.examples).sort()) {
  const program = name.split("-")[0];
  cases.push({ program, label: `example ${name}`, answers: fs.readFileSync(path.join(args.examples, name), "utf8") });
}
for (const model of [0, 1]) {
  for (const N of [4, 11, 41, 101]) {
    for (const Re of [395, 1000, 5000]) {
      cases.push({ program: "turbchannel", label: `turbchannel ${model} ${N} ${Re}`, answers: `${model}\n${N}\n${Re}\n` });
    }
  }
}
for (const type of ["1\n", "2\n1.5\n", "3\n1.2\n", "4\n1.1\n", "5\n1.1\n10\n", "5\n1.05\n-15\n"]) {
  cases.push({ program: "wingsection", label: `wingsection ${type.trim().replace(/\n/g, " ")}`, answers: type });
  for (const alpha of [-4, 0, 8]) {
    cases.push({ program: "sectionflow", label: `sectionflow ${type.trim().replace(/\n/g, " ")} at ${alpha}`, answers: `${type}${alpha}\n` });
  }
}
cases.push({ program: "shearprofile", label: "shearprofile", answers: "" });

const started = Date.now();
let ran = 0;
for (const c of cases) {
  if (!available[c.program] || !fs.existsSync(path.join(args.bin, c.program))) continue;
  const lines = c.answers.split("\n").filter((l, i, all) => i < all.length - 1 || l !== "").map((l) => l.trim().split(/[\s,/]/)[0]);
  const web = await runInPage(c.program, lines);
  ran++;
  (stats[c.program] ??= newStats()).runs.add(c.label);
  if (web.state !== "done") {
    fail(`${c.label}: the page's run ended in state ${web.state}`);
    continue;
  }
  const answerFile = Buffer.from(web.files[`${c.program}.in`] ?? []);
  if (answerFile.toString() !== lines.map((l) => `${l}\n`).join("")) fail(`${c.label}: answer file ${JSON.stringify(answerFile.toString())}`);
  const native = runNative(c.program, answerFile);
  if (native.stdout.toString() !== web.stdout) fail(`${c.label}: console ${JSON.stringify(web.stdout)} against native ${JSON.stringify(native.stdout.toString())}`);
  if (native.stderr.toString() !== web.stderr) fail(`${c.label}: standard error ${JSON.stringify(web.stderr)} against native ${JSON.stringify(native.stderr.toString())}`);
  if (native.status !== web.status) fail(`${c.label}: exit status ${web.status} against native ${native.status}`);
  const webNames = Object.keys(web.files).filter((n) => n !== `${c.program}.in`).sort();
  const nativeNames = Object.keys(native.files).sort();
  if (webNames.join() !== nativeNames.join()) fail(`${c.label}: files ${webNames} against native ${nativeNames}`);
  for (const name of nativeNames) {
    if (web.files[name]) compareFile(c.program, c.label, name, native.files[name], web.files[name]);
  }
  if (/UNFINISH/.test(web.stdout) && !/Did not converge/.test(web.figures)) fail(`${c.label}: no "did not converge" in the figures`);
}

// ---------------------------------------------------------------- refusals
async function refusal(program, lines, control, expected) {
  await setAnswers(program, lines);
  const seen = await page.evaluate(({ program, control }) => ({
    message: document.getElementById(`${program}-${control}-message`).textContent,
    refused: document.getElementById(`${program}-${control}-message`).classList.contains("refuse"),
    disabled: document.getElementById(`${program}-run`).disabled,
  }), { program, control });
  if (!seen.refused || !seen.disabled || !seen.message.includes(expected)) {
    fail(`${program} ${lines.join(" ")}: expected a refusal "${expected}" beside ${control}, saw ${JSON.stringify(seen)}`);
  }
}
await refusal("turbchannel", ["0", "150", "395"], "N", "N must lie in 3 .. 101");
await refusal("turbchannel", ["0", "2", "395"], "N", "N must lie in 3 .. 101");
await refusal("turbchannel", ["1", "101", "50"], "Re", "must be above 100");
await refusal("turbchannel", ["1", "101", "1e999"], "Re", "not a finite number");
await refusal("turbchannel", ["1", "abc", "395"], "N", "is not a whole number");
await refusal("turbchannel", ["1", "", "395"], "N", "No value given");
await refusal("wingsection", ["3", "0.5"], "R", "An arc needs R ≥ 1");
await refusal("wingsection", ["5", "-1", "10"], "R", "R must be above 0");
await refusal("wingsection", ["5", "1.1", "x"], "BETA", "is not a number");
// The page refuses these before any run, whether or not its build holds
// sectionflow, beside the very answer that the program itself refuses.
async function sameRefusal(lines, control, expected) {
  await refusal("sectionflow", lines, control, expected);
  if (!fs.existsSync(path.join(args.bin, "sectionflow"))) return;
  const native = runNative("sectionflow", lines.map((l) => `${l}\n`).join(""));
  const line = native.stderr.toString();
  if (native.status !== 1 || !line.startsWith(`sectionflow: refused ${control} = `) || Object.keys(native.files).length) {
    fail(`sectionflow ${lines.join(" ")}: the page refuses ${control}, the program gives status ${native.status}: ${line}`);
  }
}
await sameRefusal(["5", "1.05", "20", "4"], "BETA", "R = 1.05 allows BETA from -17.7528 to 17.7528 degrees");
await sameRefusal(["5", "0.9", "0", "4"], "R", "whatever BETA");
await sameRefusal(["2", "0.9", "4"], "R", "leaves ζ = −1 outside");
await sameRefusal(["3", "0.8", "4"], "R", "an arc needs R ≥ 1");
await sameRefusal(["4", "2e6", "4"], "R", "at most 10⁶");
await sameRefusal(["4", "0", "4"], "R", "R must be above 0");
await refusal("sectionflow", ["4", "1.1", ""], "ALPHA", "No value given");

// ---------------------------------------------------------------- busy and stop
// A run shows that it is working and can be stopped; the stop comes within
// the same task as the start, so the run cannot have ended before it.
await setAnswers("turbchannel", ["0", "4", "5000"]);
const busy = await page.evaluate(async () => {
  const section = document.getElementById("turbchannel");
  const run = document.getElementById("turbchannel-run");
  const stop = document.getElementById("turbchannel-stop");
  run.click();
  const during = { state: section.dataset.state, stoppable: !stop.disabled, text: document.getElementById("turbchannel-busy").textContent };
  stop.click();
  await new Promise((resolve) => setTimeout(resolve, 100));
  return { during, after: section.dataset.state, runnable: !run.disabled };
});
if (busy.during.state !== "busy" || !busy.during.stoppable || !busy.during.text.startsWith("Running") ||
    busy.after !== "stopped" || !busy.runnable) {
  fail(`busy indicator and stop: ${JSON.stringify(busy)}`);
}

// ---------------------------------------------------------------- screenshots
const shots = { turbchannel: ["0", "101", "395"], wingsection: ["5", "1.1", "10"], sectionflow: ["5", "1.1", "10", "4"], shearprofile: [] };
for (const [program, lines] of Object.entries(shots)) {
  // A view whose program is not in this build shows its preview only.
  if (available[program]) await runInPage(program, lines);
  else await setAnswers(program, lines);
  await page.screenshot({ path: path.join(args.output, `${program}.png`), fullPage: true });
}

await context.close();
server.removeAllListeners("exit");
server.kill();
fs.rmSync(userData, { recursive: true, force: true });
if (outside.length) fail(`requests beyond 127.0.0.1 were made and blocked: ${outside.join(", ")}`);

// ---------------------------------------------------------------- report
const report = ["| program | runs | files | byte-identical | reals differing | lines differing | largest difference | largest relative (|x| > 1e-3) | largest in units of the last place |", "|---|---|---|---|---|---|---|---|---|"];
for (const [program, s] of Object.entries(stats)) {
  report.push(`| ${program} | ${s.runs.size} | ${s.files} | ${s.identical} | ${s.differing} | ${s.lines} | ${s.absolute.toExponential(2)} | ${s.relative.toExponential(2)} | ${s.ulps} |`);
}
report.push("", "| program and file | files | byte-identical | reals differing | lines differing | largest difference | where | largest relative (|x| > 1e-3) | largest in units of the last place | where | largest in units of 2^-52 max(1, |x|) | where |", "|---|---|---|---|---|---|---|---|---|---|---|---|");
for (const [name, f] of Object.entries(fileStats).sort()) {
  report.push(`| ${name} | ${f.files} | ${f.identical} | ${f.differing} | ${f.lines} | ${f.absolute.toExponential(2)} | ${f.worstAbsolute} | ${f.relative.toExponential(2)} | ${f.ulps} | ${f.worst} | ${f.scaled.toFixed(1)} | ${f.worstScaled} |`);
}
const summary = `${ran} runs in the browser in ${((Date.now() - started) / 1000).toFixed(1)} s\n\n${report.join("\n")}\n`;
fs.writeFileSync(path.join(args.output, "differences.md"), summary);
console.log(summary);
console.log(failures.length ? `${failures.length} failures` : "all runs within the stated differences");
process.exit(failures.length ? 1 : 0);
