// The page's start on a slow phone: headless chromium at 390 x 844 x 3 with
// touch and its CPU slowed 4x, behind a link of 1.6 Mbit/s and 150 ms. The
// link is this script's own static server (a delay before each response and
// one token bucket shared by every connection), because the browser's own
// network throttle leaves the service worker's requests alone. For a first
// visit (an empty profile) and a repeat one (the same profile, the service
// worker installed), from navigation start:
//   - the first painted splash (first-contentful-paint);
//   - the consent screen (the game's first frame on screen);
//   - an interactive start menu;
//   - the bytes the server sent (bodies), and what the first visit's files
//     weigh as gzip -9 and brotli; and whether a file was fetched twice.
// usage: node bench/web/phone-bench.mjs [FOLDER] [--encoding gzip|br|identity] [--smoke]
//   FOLDER defaults to build/web/dist; RUNS (default 3) sets the runs;
//   --smoke is one first visit, unthrottled, with a short timeout.
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(root, "tests/web/package.json"))("puppeteer-core");

const argv = process.argv.slice(2);
const smoke = argv.includes("--smoke");
const encodingAt = argv.indexOf("--encoding");
const encoding = encodingAt >= 0 ? argv[encodingAt + 1] : "gzip";
if (!["gzip", "br", "identity"].includes(encoding)) throw new Error(`--encoding takes gzip, br or identity`);
const folder = path.resolve(argv.find((arg, i) => !arg.startsWith("--") && (encodingAt < 0 || i !== encodingAt + 1)) ??
  path.join(root, "build/web/dist"));
if (!fs.existsSync(path.join(folder, "index.html"))) throw new Error(`no index.html in ${folder}`);
const runs = smoke ? 1 : Number(process.env.RUNS ?? 3);
const link = smoke ? { bytesPerSecond: Infinity, delay: 0, cpu: 1 } : { bytesPerSecond: 1.6e6 / 8, delay: 150, cpu: 4 };
const timeout = smoke ? 45000 : 120000;

// Every file, compressed once up front as a host that serves precompressed files would.
const types = {
  ".wasm": "application/wasm", ".js": "text/javascript", ".mjs": "text/javascript", ".html": "text/html",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".png": "image/png", ".data": "application/octet-stream", ".ogg": "audio/ogg",
};
const files = new Map();
(function walk(dir) {
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) { walk(file); continue; }
    const raw = fs.readFileSync(file);
    const type = types[path.extname(file)] ?? "application/octet-stream";
    const text = /^text\/|json|svg|javascript/.test(type);
    files.set("/" + path.relative(folder, file).split(path.sep).join("/"), {
      type, etag: crypto.createHash("sha1").update(raw).digest("hex").slice(0, 16),
      body: {
        identity: raw,
        gzip: zlib.gzipSync(raw, { level: 9 }),
        br: zlib.brotliCompressSync(raw, { params: {
          [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: raw.length,
          [zlib.constants.BROTLI_PARAM_MODE]: text ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
        } }),
      },
    });
  }
})(folder);

// One link for all connections: a token bucket that hands out small chunks
// in the order they were asked for, so parallel downloads share it.
const chunk = 4096;
const bucket = { tokens: chunk * 4, last: performance.now(), queue: [], timer: null };
function take(bytes) {
  if (link.bytesPerSecond === Infinity) return Promise.resolve();
  return new Promise((resolve) => { bucket.queue.push({ bytes, resolve }); grant(); });
}
function grant() {
  const now = performance.now();
  bucket.tokens = Math.min(chunk * 4, bucket.tokens + (now - bucket.last) * link.bytesPerSecond / 1000);
  bucket.last = now;
  while (bucket.queue.length && bucket.queue[0].bytes <= bucket.tokens) {
    const { bytes, resolve } = bucket.queue.shift();
    bucket.tokens -= bytes;
    resolve();
  }
  if (bucket.queue.length && !bucket.timer) {
    const wait = (bucket.queue[0].bytes - bucket.tokens) * 1000 / link.bytesPerSecond;
    bucket.timer = setTimeout(() => { bucket.timer = null; grant(); }, Math.max(1, wait));
  }
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const log = [];  // one entry per request: path, status, encoding, bytes sent, done
const seenAcceptEncoding = new Set();
const server = http.createServer(async (request, response) => {
  let name = decodeURIComponent(new URL(request.url, "http://x").pathname);
  if (name.endsWith("/")) name += "index.html";
  const file = files.get(name);
  const entry = { url: request.url, path: name, status: file ? 200 : 404, encoding: "identity", bytes: 0, done: false };
  log.push(entry);
  response.on("close", () => { entry.done = true; });
  await sleep(link.delay);
  if (!file) return response.writeHead(404).end();
  const accepted = String(request.headers["accept-encoding"] ?? "").split(",").map((part) => part.trim())
    .filter((part) => !/;\s*q=0(\.0*)?$/.test(part)).map((part) => part.split(";")[0]);
  seenAcceptEncoding.add(request.headers["accept-encoding"] ?? "(none)");
  entry.encoding = encoding !== "identity" && accepted.includes(encoding) ? encoding : "identity";
  const body = file.body[entry.encoding];
  const etag = `"${file.etag}-${entry.encoding}"`;
  // Revalidated at every use, as many static hosts serve: the worker's own fetches then show as 304s.
  const headers = { "Content-Type": file.type, "Vary": "Accept-Encoding", "ETag": etag, "Cache-Control": "no-cache" };
  if (entry.encoding !== "identity") headers["Content-Encoding"] = entry.encoding;
  if (request.headers["if-none-match"] === etag) {
    entry.status = 304;
    return response.writeHead(304, headers).end();
  }
  response.writeHead(200, { ...headers, "Content-Length": body.length });
  if (request.method === "HEAD") return response.end();
  for (let at = 0; at < body.length && !response.destroyed; at += chunk) {
    const piece = body.subarray(at, at + chunk);
    await take(piece.length);
    entry.bytes += piece.length;
    if (!response.write(piece)) await new Promise((resolve) => response.once("drain", resolve));
  }
  response.end();
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

// Until nothing has been asked of the server for a while (the worker's caching done).
async function quiet(forMs, limitMs) {
  const end = performance.now() + limitMs;
  let count = log.length, since = performance.now();
  while (performance.now() < end) {
    await sleep(100);
    if (log.length !== count || log.some((entry) => !entry.done)) { count = log.length; since = performance.now(); }
    else if (performance.now() - since >= forMs) return true;
  }
  return false;
}

// In the page, from navigation start: the first contentful paint, the
// consent screen (tapped when it shows) and the start menu. Polls every
// animation frame; gives back what it saw by the deadline.
function watch(timeout) {
  const consentPath = "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy";
  const seen = { splashElement: !!document.getElementById("splash") };
  const frame = () => new Promise((resolve) => { requestAnimationFrame(resolve); setTimeout(resolve, 50); });
  return (async () => {
    while (performance.now() < timeout) {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      if (paint && seen.paint === undefined) seen.paint = paint.startTime;
      if (window.quillmereReady === true && typeof Module.drive === "function") {
        if (seen.ready === undefined) {
          seen.ready = performance.now();
          Module.drive('{"cmd":"network","reachable":false}');
        }
        if (seen.consent === undefined) {
          const tree = JSON.parse(Module.drive('{"cmd":"tree"}'));
          if (tree.objects.some((o) => o.path === consentPath && o.active)) {
            seen.consent = performance.now();
            Module.drive(JSON.stringify({ cmd: "tap", path: consentPath }));
          }
        }
        if (JSON.parse(Module.drive('{"cmd":"scene"}')).scene === "StartMenu") {
          seen.menu = performance.now();
          return seen;
        }
      }
      await frame();
    }
    return seen;
  })();
}

async function visit(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: link.cpu });
  const from = log.length;
  await page.goto(origin + "/?drive=1", { waitUntil: "domcontentloaded", timeout });
  const seen = await page.evaluate(watch, timeout);
  const sent = (entries) => entries.reduce((sum, entry) => sum + entry.bytes, 0);
  seen.bytesToMenu = sent(log.slice(from));
  // The worker installed and its caching finished, before the page closes.
  seen.worker = await page.evaluate((limit) => Promise.race([
    navigator.serviceWorker.ready.then(() => performance.now()),
    new Promise((resolve) => setTimeout(() => resolve(null), limit)),
  ]), smoke ? 5000 : timeout).catch(() => null);
  await quiet(smoke ? 500 : 2000, timeout);
  // The paint entry is reported some frames after the paint; its time is still from navigation start.
  seen.paint ??= await page.evaluate(() => performance.getEntriesByName("first-contentful-paint")[0]?.startTime);
  seen.cached = await page.evaluate(async () => {
    let count = 0;
    for (const key of await caches.keys()) count += (await (await caches.open(key)).keys()).length;
    return count;
  });
  seen.requests = log.slice(from);
  seen.bytes = sent(seen.requests);
  await page.close();
  return seen;
}

const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const chromium = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const results = { first: [], repeat: [] };
for (let run = 0; run < runs; ++run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quillmere-phone-"));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
  try {
    results.first.push(await visit(browser));
    if (!smoke) results.repeat.push(await visit(browser));
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  process.stderr.write(`run ${run + 1} of ${runs} done\n`);
}
server.close();

// The figures.
const seconds = (ms) => (ms === undefined || ms === null ? "-" : (ms / 1000).toFixed(2) + " s");
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
function row(label, values, show, goal = "") {
  const known = values.filter((value) => value !== undefined && value !== null).sort((a, b) => a - b);
  const cells = known.length ? [known[0], known[Math.floor(known.length / 2)], known.at(-1)].map(show) : ["-", "-", "-"];
  const missing = values.length - known.length ? ` (${values.length - known.length} of ${values.length} not reached)` : "";
  console.log(`  ${label.padEnd(30)}${cells.map((cell) => cell.padStart(10)).join("")}   ${goal}${missing}`);
}
console.log(`Phone: 390x844 at 3x, touch, CPU ${link.cpu === 1 ? "unthrottled" : link.cpu + "x slower"}; link ` +
  (smoke ? "unthrottled" : `${link.bytesPerSecond * 8 / 1e6} Mbit/s, ${link.delay} ms a response`) +
  `; served as ${encoding}; ${runs} run${runs === 1 ? "" : "s"} of ${folder}`);
console.log(`${"".padEnd(32)}${["min", "median", "max"].map((h) => h.padStart(10)).join("")}   goal`);
for (const [name, visits] of Object.entries(results)) {
  if (!visits.length) continue;
  console.log(name === "first" ? "first visit (empty profile)" : "repeat visit (worker installed)");
  row("first painted splash", visits.map((v) => v.paint), seconds, "<= 1 s");
  if (name === "first" || visits.some((v) => v.consent !== undefined)) row("consent screen", visits.map((v) => v.consent), seconds);
  else console.log("  consent screen: not asked again");
  row("interactive start menu", visits.map((v) => v.menu), seconds, name === "first" ? "<= 8 s" : "<= 1.5 s");
  row("bytes sent to the start menu", visits.map((v) => v.bytesToMenu), megabytes);
  row("bytes sent in all", visits.map((v) => v.bytes), megabytes, name === "first" ? "(with the worker's caching)" : "");
  if (name === "first") row("service worker ready", visits.map((v) => v.worker), seconds);
  console.log(`  files in the worker's cache: ${[...new Set(visits.map((v) => v.cached))].join(", ")}; ` +
    `#splash in the page: ${visits.some((v) => v.splashElement) ? "yes" : "no"}`);
}

// What the first visit fetched, as a static host would serve it precompressed.
const first = results.first[0];
const fetched = [...new Set(first.requests.filter((r) => r.status !== 404).map((r) => r.path))];
const totals = { identity: 0, gzip: 0, br: 0 };
console.log(`files the first visit fetched (run 1):${"raw".padStart(24)}${"gzip -9".padStart(12)}${"brotli".padStart(12)}  requests`);
for (const name of fetched) {
  const body = files.get(name).body;
  for (const key in totals) totals[key] += body[key].length;
  const times = first.requests.filter((r) => r.path === name).map((r) => `${r.status} ${r.encoding} ${r.bytes}`);
  console.log(`  ${name.padEnd(36)}${[body.identity, body.gzip, body.br].map((b) => b.length.toLocaleString("en").padStart(12)).join("")}` +
    `  ${times.join("; ")}`);
}
console.log(`  ${"total".padEnd(36)}${[totals.identity, totals.gzip, totals.br].map((n) => megabytes(n).padStart(12)).join("")}` +
  `  goals: <= 1.5 MB gzip, <= 1.2 MB brotli`);
const missing = first.requests.filter((r) => r.status === 404).map((r) => r.path);
if (missing.length) console.log(`  not found: ${[...new Set(missing)].join(", ")}`);
// A file asked for more than once in a first visit: fetched again in full
// (the worker's caching beside the page's own download), or only
// revalidated (304, no body).
const again = new Map();  // line -> runs
results.first.forEach((v, run) => {
  const byPath = new Map();
  for (const r of v.requests.filter((r) => r.status !== 404)) byPath.set(r.path, [...(byPath.get(r.path) ?? []), r]);
  for (const [name, list] of byPath) {
    if (list.length < 2) continue;
    const full = list.filter((r) => r.status === 200).length > 1;
    const line = `${full ? "in full" : "revalidated only"}: ${name} as ${list.map((r) => `${r.url} ${r.status}`).join(", ")}`;
    again.set(line, [...(again.get(line) ?? []), run + 1]);
  }
});
console.log(`a file fetched twice during a first visit: ${again.size ? "yes" : "no"}`);
for (const [line, inRuns] of [...again].sort()) console.log(`  ${line} (run ${inRuns.join(", ")})`);
console.log(`the browser's Accept-Encoding: ${[...seenAcceptEncoding].join(" | ")}`);

if (smoke && first.menu === undefined) {
  console.error("smoke: the start menu was not reached");
  process.exit(1);
}
