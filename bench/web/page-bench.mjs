// The browser build's figures, beside the desktop's where they compare:
//   - what a first visit transfers, compressed as a static host serves it
//     (gzip and brotli of every file of build/web/dist);
//   - navigation to an interactive start menu in headless chromium on
//     127.0.0.1, beside the desktop build's headless cold start to the same
//     menu (quillmere --drive --headless), in the same run;
//   - the puzzle screen's frame time at 390 x 844 x 3 (median and 99th
//     percentile of single frames in which a letter is typed or taken
//     back, each with its drawing finished).
// usage: node bench/web/page-bench.mjs   (after ./run web-dist and ./run test-web's npm ci)
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import zlib from "node:zlib";
import { createRequire } from "node:module";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const require = createRequire(path.join(root, "tests/web/package.json"));
const puppeteer = require("puppeteer-core");
const dist = path.join(root, "build/web/dist");
const desktop = path.join(root, "build/release/quillmere");
const runs = Number(process.env.RUNS ?? 5);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * p))];

// 1. Transferred size: what a first visit fetches before the start menu
// (the page, its module and assets; the icons and other languages come later).
const build = JSON.parse(fs.readFileSync(path.join(dist, "index.html"), "utf8")
  .match(/window\.quillmereBuild = (\{.*?\});<\/script>/)[1]);
let raw = 0, gzip = 0, brotli = 0;
for (const name of ["index.html", "manifest.webmanifest", "sw.js", ...Object.values(build.files)]) {
  const bytes = fs.readFileSync(path.join(dist, name));
  raw += bytes.length;
  gzip += zlib.gzipSync(bytes, { level: 9 }).length;
  brotli += zlib.brotliCompressSync(bytes).length;
}
const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
console.log(`first visit: ${mb(raw)} raw, ${mb(gzip)} gzip, ${mb(brotli)} brotli (goal: 1.5 MB gzip, 1.2 MB brotli)`);

// 2. Start-up, the page.
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((request, response) => {
  let name = new URL(request.url, "http://x").pathname;
  if (name.endsWith("/")) name += "index.html";
  const file = path.join(dist, name);
  if (!fs.existsSync(file)) return response.writeHead(404).end();
  response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const chromium = execFileSync("sh", ["-c", "command -v chromium"]).toString().trim();
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });

const drive = (page, command) => page.evaluate((line) => JSON.parse(Module.drive(line)), JSON.stringify(command));
async function toStartMenu(page) {
  await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
  await drive(page, { cmd: "network", reachable: false });
  while (!(await drive(page, { cmd: "tree" })).objects.some((o) => o.path === "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy" && o.active))
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  await drive(page, { cmd: "tap", path: "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy" });
  while ((await drive(page, { cmd: "scene" })).scene !== "StartMenu")
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
}

const pageTimes = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const start = performance.now();
  await page.goto(origin + "/?drive=1");
  await toStartMenu(page);
  pageTimes.push(performance.now() - start);
  await context.close();
}

// 2. Start-up, the desktop build headless, the same steps.
const desktopTimes = [];
for (let i = 0; i < runs; ++i) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "quillmere-bench-"));
  const start = performance.now();
  const child = spawn(desktop, ["--drive", "--headless", "--data-dir", data], { stdio: ["pipe", "pipe", "ignore"] });
  let answers = 0;
  const lines = [
    { cmd: "network", reachable: false }, { cmd: "frames", n: 2 },
    { cmd: "tap", path: "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy" }, { cmd: "wait", seconds: 4 }, { cmd: "quit" },
  ];
  await new Promise((resolve) => {
    child.stdout.on("data", (chunk) => {
      answers += chunk.toString().split("\n").filter(Boolean).length;
      if (answers >= lines.length - 1) resolve();
    });
    child.stdin.write(lines.map((line) => JSON.stringify(line)).join("\n") + "\n");
  });
  desktopTimes.push(performance.now() - start);
  child.stdin.end();
  fs.rmSync(data, { recursive: true, force: true });
}
const pageStart = median(pageTimes), desktopStart = median(desktopTimes);
console.log(`to an interactive start menu: page ${pageStart.toFixed(0)} ms, desktop headless ${desktopStart.toFixed(0)} ms ` +
  `(median of ${runs}; ratio ${(pageStart / desktopStart).toFixed(1)}x)`);

// 3. Frame time on the puzzle screen.
{
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  await page.goto(origin + "/?drive=1");
  await toStartMenu(page);
  // To the first category's first riddle, as a player taps there.
  const nextFrame = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
  for (const target of ["Canvas/SafeArea/Home/PlayButton",
    "Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories/DirectoryButton",
    "Canvas/SafeArea/ScrollView/Viewport/Grid/GridCell"]) {
    while (!(await drive(page, { cmd: "tree" })).objects.some((o) => o.path === target && o.active && o.interactable))
      await nextFrame();
    await drive(page, { cmd: "tap", path: target });
  }
  while ((await drive(page, { cmd: "scene" })).scene !== "GameScene") await nextFrame();
  await new Promise((resolve) => setTimeout(resolve, 3000));  // the board settles
  // One frame of the game in which something changes, from its update to
  // the canvas drawn: a letter typed onto the answer, then taken back,
  // each a driven frame with the GL context finished after it. (The gap
  // between animation frames says nothing here: headless chromium paces
  // them itself.)
  const tiles = (await drive(page, { cmd: "tree" })).objects
    .filter((o) => /^Canvas\/SafeArea\/LettersBoard\/Letter[^/]*\/Text$/.test(o.path) && o.text);
  const letter = tiles[0].text;
  const frames = await page.evaluate((typed) => {
    // The module's GL context: SDL makes it through emscripten's GL object.
    const gl = (typeof GL !== "undefined" && GL.currentContext && GL.currentContext.GLctx) || Module.ctx;
    if (!gl) throw new Error("no GL context to finish");
    const times = [];
    for (let i = 0; i < 300; ++i) {
      const key = JSON.stringify({ cmd: "key", key: i % 2 === 0 ? typed : "Backspace" });
      const start = performance.now();
      Module.drive(key);
      gl.finish();
      times.push(performance.now() - start);
    }
    return times;
  }, letter);
  console.log(`puzzle screen frame: median ${median(frames).toFixed(2)} ms, p99 ${percentile(frames, 0.99).toFixed(2)} ms ` +
    `(300 frames, each a letter typed or taken back, at 390x844x3; goal: under 8 ms)`);
  await context.close();
}

await browser.close();
server.close();
