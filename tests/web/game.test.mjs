// The browser build in headless chromium on a phone (390 x 844 CSS pixels at
// device scale 3, touch): the page is served from build/web/dist on
// 127.0.0.1, driven through Module.drive (the same commands as the desktop
// driver), and tapped with real touch events where a player taps.
import { after, before, beforeEach, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const dist = process.env.QUILLMERE_DIST ?? path.resolve(here, "../../build/web/dist");
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
  ".png": "image/png",
};

// A static host for the page folder, counting what it served.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    if (server.extra.has(name)) {
      server.served.set(name, (server.served.get(name) ?? 0) + 1);
      response.writeHead(200, { "Content-Type": "application/json", "Access-Control-Allow-Origin": "*" });
      response.end(server.extra.get(name));
      return;
    }
    const file = path.join(server.folder, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(server.folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    // A test may make a file fail (a dropped connection, a host in trouble)
    // or hold it back until it lets it go.
    if ([...server.failing].some((prefix) => name.startsWith(prefix))) {
      response.writeHead(503).end();
      return;
    }
    const send = () => {
      server.hits += 1;
      server.served.set(name, (server.served.get(name) ?? 0) + 1);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
      fs.createReadStream(file).pipe(response);
    };
    const hold = [...server.holding.keys()].find((prefix) => name.startsWith(prefix));
    if (hold) server.holding.get(hold).push(send); else send();
  });
  server.folder = folder;  // a test may put another version of the page there
  server.hits = 0;
  server.served = new Map();   // path -> times its body was sent
  server.failing = new Set();  // path prefixes answered with 503
  server.holding = new Map();  // path prefix -> answers held back
  server.release = (prefix) => {
    const held = server.holding.get(prefix) ?? [];
    server.holding.delete(prefix);
    for (const send of held) send();
  };
  server.extra = new Map();  // in-memory files: settings and bucket objects of a test
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function chromium() {
  if (process.env.QUILLMERE_CHROMIUM) return process.env.QUILLMERE_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

let browser;
let server;
let origin;

before(async () => {
  assert.ok(fs.existsSync(path.join(dist, "index.html")), `no page in ${dist}: run ./run web-dist`);
  server = await serve(dist);
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--autoplay-policy=user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  browser = await puppeteer.launch({
    executablePath: chromium(), headless: true, args,
    userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "quillmere-chromium-")),
  });
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A page of its own browser context (its own storage), with every console
// error and page error collected.
async function open(context, query = "?drive=1", prepare = null) {
  const page = await context.newPage();
  if (prepare) await prepare(page);
  page.problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") page.problems.push(message.text());
  });
  page.on("pageerror", (error) => page.problems.push(String(error)));
  await page.setViewport(phone);
  await page.goto(origin + "/" + query);
  await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
  return page;
}

async function drive(page, command) {
  const answer = JSON.parse(await page.evaluate((line) => Module.drive(line), JSON.stringify(command)));
  assert.ok(answer.ok, `${JSON.stringify(command)} -> ${JSON.stringify(answer)}`);
  return answer;
}

// The page's own loop runs the frames: driven frames would pile the
// browser's drawing up behind one long call. Waiting is for the game to
// reach a state, polled, never a fixed time.
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  let left = count;
  const next = () => (--left <= 0 ? resolve() : requestAnimationFrame(next));
  requestAnimationFrame(next);
}), n);
const scene = async (page) => (await drive(page, { cmd: "scene" })).scene;
const tree = async (page) => (await drive(page, { cmd: "tree" })).objects;

async function until(page, what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    if (await check()) return;
    if (Date.now() > deadline) assert.fail(`the game did not reach ${what} within ${seconds} s`);
    await frames(page, 6);
  }
}
const toScene = (page, name) => until(page, `the scene ${name}`, async () => (await scene(page)) === name);
// Until the object is on screen, active and (for buttons) pressable.
const shown = (page, objectPath) => until(page, objectPath, async () => {
  const object = (await tree(page)).find((entry) => entry.path === objectPath);
  return object?.active && object.rect && object.interactable !== false;
});

// A finger on the middle of the object, as a player's tap.
async function touch(page, objectPath) {
  const object = (await tree(page)).find((entry) => entry.path === objectPath);
  assert.ok(object?.rect, `no ${objectPath} on screen`);
  const box = await page.$eval("#canvas", (canvas) => {
    const r = canvas.getBoundingClientRect();
    return { x: r.left, y: r.top, scale: canvas.width / r.width };
  });
  const [x, y, width, height] = object.rect;
  await page.touchscreen.tap(box.x + (x + width / 2) / box.scale, box.y + (y + height / 2) / box.scale);
  await frames(page, 2);
}

// Taps the answer's letters on the board; each tap must take its tile
// (checked without running a frame, so the last one is judged and nothing after).
async function spell(page, answer) {
  for (const letter of [...answer.toUpperCase()].filter((c) => c !== " ")) {
    const objects = await tree(page);
    const tile = objects.find((entry) => entry.path.startsWith("Canvas/SafeArea/LettersBoard/Letter") &&
      entry.interactable && objects.some((child) => child.path === entry.path + "/Text" && child.text === letter));
    assert.ok(tile, `no free tile for ${letter}`);
    await touch(page, tile.path);
    const taken = (await tree(page)).find((entry) => entry.path === tile.path);
    assert.equal(taken?.interactable, false, `the tap on ${tile.path} (${letter}) did not take it`);
  }
}

async function savedLevel(page, category) {
  const text = (await drive(page, { cmd: "read", file: "saves.json" })).text;
  const record = JSON.parse(text).levelsInfo.find((entry) => entry.directoryName === category);
  return { level: record?.currentLevel ?? 1, coins: JSON.parse(text).coinsCount };
}

const rows = "Canvas/SafeArea/Directorys/ScrollView/Viewport/Directories/DirectoryButton";
const cells = "Canvas/SafeArea/ScrollView/Viewport/Grid/GridCell";

// From the consent screen to a puzzle of the first category.
async function toFirstPuzzle(page) {
  await drive(page, { cmd: "network", reachable: false });
  await shown(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
  await touch(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
  await toScene(page, "StartMenu");
  return toPuzzle(page);
}

// From the start menu to the first category's level grid, its first cell tapped.
async function toFirstCell(page) {
  await shown(page, "Canvas/SafeArea/Home/PlayButton");
  await touch(page, "Canvas/SafeArea/Home/PlayButton");
  await shown(page, rows);
  await touch(page, rows);
  await toScene(page, "PuzzlesScene");
  await shown(page, cells);
  await touch(page, cells);
}

async function toPuzzle(page) {
  await toFirstCell(page);
  await boardAtRest(page);
  const riddles = JSON.parse((await drive(page, { cmd: "read", file: "Riddles.json" })).text);
  return riddles.tasksData[0];
}

// A full board that has stopped moving in: a tap lands where the tile is.
async function boardAtRest(page) {
  await toScene(page, "GameScene");
  let last = "";
  await until(page, "a full board at rest", async () => {
    const tiles = (await tree(page)).filter((entry) =>
      entry.path.startsWith("Canvas/SafeArea/LettersBoard/Letter") && entry.interactable);
    const now = JSON.stringify(tiles.map((entry) => entry.rect));
    const settled = tiles.length >= 8 && now === last;
    last = now;
    return settled;
  });
}

// Solves the category's level (the puzzle on screen, or the current level
// loaded first) and waits until its record has moved on.
async function solve(page, category, level, { load = true } = {}) {
  if (load) {
    await drive(page, { cmd: "scene", load: "GameScene" });
    await boardAtRest(page);
  }
  await spell(page, category.Levels[level - 1].rightAnswer);
  await until(page, `level ${level} saved`, async () => (await savedLevel(page, category.name)).level === level + 1);
}

// From the start menu into the first category's level grid.
async function toFirstCategory(page) {
  await shown(page, "Canvas/SafeArea/Home/PlayButton");
  await touch(page, "Canvas/SafeArea/Home/PlayButton");
  await shown(page, rows);
  await touch(page, rows);
  await toScene(page, "PuzzlesScene");
}

// A page that finds the game open in another tab: its notice, no game.
async function openWaiting(context) {
  const page = await context.newPage();
  page.problems = [];
  page.on("console", (message) => { if (message.type() === "error") page.problems.push(message.text()); });
  page.on("pageerror", (error) => page.problems.push(String(error)));
  await page.setViewport(phone);
  await page.goto(origin + "/?drive=1");
  await page.waitForSelector("#elsewhere.shown", { visible: true, timeout: 60000 });
  return page;
}
const elsewhere = (page) => page.$eval("#elsewhere", (panel) =>
  getComputedStyle(panel).display !== "none" && panel.querySelector(".message").textContent);
const noticeShown = (page) => page.$eval("#notice", (line) => getComputedStyle(line).display !== "none" && line.textContent);

// Reads a file as IndexedDB stores it for the page, past the game's memory.
const storedFile = (page, file) => page.evaluate((name) => new Promise((resolve, reject) => {
  const request = indexedDB.open("/data");
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const get = request.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/" + name);
    get.onerror = () => reject(get.error);
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
  };
}), file);
const levelIn = (text, category) => {
  const file = JSON.parse(text);
  return { level: file.levelsInfo.find((entry) => entry.directoryName === category)?.currentLevel ?? 1,
           coins: file.coinsCount };
};

describe("the game in a phone's browser", () => {
  test("a solved level and its coins survive a reload, even one right after the last letter", async () => {
    const context = await browser.createBrowserContext();
    let page = await open(context);
    const category = await toFirstPuzzle(page);
    const before = JSON.parse(await page.evaluate(() => Module.drive('{"cmd":"read","file":"saves.json"}')));
    assert.equal(before.ok, false);  // nothing saved before the solve
    await spell(page, category.Levels[0].rightAnswer);
    // Reloaded at once: no frame of the celebration has run.
    const problems = page.problems;
    await page.reload();
    await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
    page.problems = problems;
    await drive(page, { cmd: "network", reachable: false });
    await toScene(page, "StartMenu");
    const kept = await savedLevel(page, category.name);
    assert.equal(kept.level, 2);
    assert.ok(kept.coins > 0);

    // Sharing the solved level from the grid: a headless browser has no
    // share sheet, so the picture is downloaded under its name and the
    // message copied.
    const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "quillmere-downloads-"));
    const session = await browser.target().createCDPSession();
    await session.send("Browser.setDownloadBehavior",
      { behavior: "allow", downloadPath: downloads, browserContextId: context.id });
    await toFirstCell(page);  // a solved cell: it opens the share panel
    const shareButton = "Canvas/SharePanel/Card/ButtonGroup/ShareButton";
    await shown(page, shareButton);
    await touch(page, shareButton);
    await page.waitForFunction(() => window.quillmereLastShare !== undefined, { timeout: 20000 });
    const share = await page.evaluate(() => window.quillmereLastShare);
    assert.equal(share.way, "download");
    assert.match(share.text, /Can you crack this puzzle/);
    await until(page, "the downloaded picture", () => fs.existsSync(path.join(downloads, share.name)));
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test("one tab plays at a time: another waits, takes over with the files afresh, and the first never writes again",
    async () => {
      const context = await browser.createBrowserContext();
      const first = await open(context);
      const category = await toFirstPuzzle(first);
      await solve(first, category, 1, { load: false });

      // A second tab of the same browser waits behind its notice, its game not started.
      const second = await openWaiting(context);
      assert.equal(await elsewhere(second), "Quillmere is open in another tab");
      assert.equal(await second.$eval("#elsewhere button", (button) => button.textContent), "Play here");
      assert.equal(await second.evaluate(() => window.quillmereReady), undefined);
      await first.bringToFront();  // a hidden page runs no frames
      await solve(first, category, 2);

      // Play here: the first tab saves, lets go and stops; the second reads what it stored.
      await second.bringToFront();
      await second.click("#elsewhere button");
      await second.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
      await drive(second, { cmd: "network", reachable: false });
      await toScene(second, "StartMenu");
      const handed = await savedLevel(first, category.name);
      assert.equal(handed.level, 3);
      assert.deepEqual(await savedLevel(second, category.name), handed);
      await first.waitForSelector("#elsewhere.shown", { visible: true });
      assert.equal(await elsewhere(second), false);

      // The second tab plays on; the first, stale, is hidden and shown and
      // paused and resumed, and none of what it writes reaches the storage.
      await toFirstCategory(second);
      await solve(second, category, 3);
      const played = await savedLevel(second, category.name);
      await first.bringToFront();
      await first.evaluate(() => {
        Module._quillmere_background(1);
        Module._quillmere_background(0);
      });
      await until(first, "the second tab's level stored", async () =>
        JSON.stringify(levelIn(await storedFile(second, "saves.json"), category.name)) === JSON.stringify(played));
      await frames(first, 10);
      assert.deepEqual(levelIn(await storedFile(second, "saves.json"), category.name), played);

      // The first tab's Play here starts it afresh with what the second stored.
      await Promise.all([first.waitForNavigation(), first.click("#elsewhere button")]);
      await first.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
      await drive(first, { cmd: "network", reachable: false });
      await toScene(first, "StartMenu");
      assert.deepEqual(await savedLevel(first, category.name), played);
      await second.waitForSelector("#elsewhere.shown", { visible: true });

      // Both closed, the page opened again: what the player earned last.
      await first.close();
      await second.close();
      const again = await open(context);
      await drive(again, { cmd: "network", reachable: false });
      await toScene(again, "StartMenu");
      assert.deepEqual(await savedLevel(again, category.name), played);
      for (const page of [first, second, again]) assert.deepEqual(page.problems, []);
      await context.close();
    });

  test("a save the full storage refuses is said, and the next one is stored and mirrored again", async () => {
    const context = await browser.createBrowserContext();
    // The storage is full while the test says so: IndexedDB and localStorage refuse writes.
    const page = await open(context, "?drive=1", (page) => page.evaluateOnNewDocument(() => {
      const full = () => new DOMException("The quota has been exceeded.", "QuotaExceededError");
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.storageFull) throw full();
        return put.apply(this, args);
      };
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (...args) {
        if (window.storageFull) throw full();
        return setItem.apply(this, args);
      };
    }));
    const category = await toFirstPuzzle(page);
    await page.evaluate(() => { window.storageFull = true; });
    await solve(page, category, 1, { load: false });
    await until(page, "the notice", async () => (await noticeShown(page)) === "Progress can't be saved right now; it will be kept once saving works again.");
    assert.equal(await storedFile(page, "saves.json"), null);

    // Space again: the next solve is stored and mirrored, and the notice goes.
    await page.evaluate(() => { window.storageFull = false; });
    await solve(page, category, 2);
    await until(page, "the notice gone", async () => (await noticeShown(page)) === false);
    const saved = await savedLevel(page, category.name);
    assert.equal(saved.level, 3);
    assert.deepEqual(levelIn(await storedFile(page, "saves.json"), category.name), saved);
    const mirrored = await page.evaluate(() => JSON.parse(localStorage.getItem("quillmere-file:/data/saves.json")).text);
    assert.deepEqual(levelIn(mirrored, category.name), saved);
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test("settings in the page's address are taken only by a driven page, and only from its own origin", async () => {
    server.extra.set("/settings-linked.json", fs.readFileSync(path.resolve(here, "../../assets/settings.json"), "utf8"));
    const port = server.address().port;
    for (const [query, fetched] of [["?settings=/settings-linked.json", 0],
                                    [`?drive=1&settings=http://localhost:${port}/settings-linked.json`, 0],
                                    [`?drive=1&settings=//localhost:${port}/settings-linked.json`, 0],
                                    ["?drive=1&settings=/settings-linked.json", 1]]) {
      server.served.delete("/settings-linked.json");
      const context = await browser.createBrowserContext();
      const page = await open(context, query);
      await drive(page, { cmd: "network", reachable: false });
      await shown(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
      assert.equal(server.served.get("/settings-linked.json") ?? 0, fetched, query);
      assert.deepEqual(page.problems, [], query);
      await context.close();
    }
  });

  test("a second visit loads and plays with the network cut", async () => {
    const context = await browser.createBrowserContext();
    let page = await open(context);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();  // the service worker now controls the page
    await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
    await page.setOfflineMode(true);
    const hits = server.hits;
    await page.reload();
    await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
    assert.equal(server.hits, hits);
    await toFirstPuzzle(page);
    // The browser's back button is the game's back key and stays on the page.
    const address = page.url();
    await page.goBack();
    await toScene(page, "PuzzlesScene");
    assert.equal(page.url(), address);
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test("the content refresh takes a good download and keeps the content for a bad one", async () => {
    const settings = JSON.parse(fs.readFileSync(path.resolve(here, "../../assets/settings.json"), "utf8"));
    const shipped = fs.readFileSync(path.resolve(here, "../../assets/Resources/Riddles.json"), "utf8");
    const fresh = JSON.parse(shipped);
    fresh.tasksData[0].localizedName = "Fresh from the bucket";
    for (const [label, body, expected] of [["good", JSON.stringify(fresh), JSON.stringify(fresh)],
                                          ["bad", "{ not content", null]]) {
      settings.cloudStorage = { ...(settings.cloudStorage ?? {}), bucketAddress: `${origin}/bucket-${label}` };
      server.extra.set(`/settings-${label}.json`, JSON.stringify(settings));
      server.extra.set(`/bucket-${label}/Riddles.json`, body);
      const context = await browser.createBrowserContext();
      const page = await open(context, `?drive=1&settings=/settings-${label}.json`);
      await shown(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
      await touch(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
      await toScene(page, "StartMenu");
      const cached = (await drive(page, { cmd: "read", file: "Riddles.json" })).text;
      if (expected) {
        assert.equal(cached, expected, label);
      } else {
        assert.equal(JSON.parse(cached).tasksData[0].localizedName, JSON.parse(shipped).tasksData[0].localizedName);
      }
      assert.deepEqual(page.problems, [], label);
      await context.close();
    }
  });

  test("the canvas fills the phone at its pixel ratio, turns with it and keeps the game inside the insets", async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    const canvas = () => page.$eval("#canvas", (element) => `${element.width}x${element.height}`);
    const sized = (width, height) => until(page, `a ${width}x${height} canvas`, async () =>
      (await canvas()) === `${width * 3}x${height * 3}`);
    await sized(390, 844);
    // As a phone with a notch and a home bar reports them; then it turns over and back.
    await page.addStyleTag({ content: "#insets { padding: 47px 0 34px 0 !important; }" });
    await page.setViewport({ ...phone, width: 844, height: 390 });
    await sized(844, 390);
    await page.setViewport(phone);
    await sized(390, 844);
    await until(page, "the safe area inside the insets", async () => {
      const area = (await tree(page)).find((entry) => entry.path === "Canvas/SafeArea");
      return JSON.stringify(area?.rect.map(Math.round)) === JSON.stringify([0, 47 * 3, 390 * 3, (844 - 47 - 34) * 3]);
    });
    // The page itself never scrolls.
    assert.deepEqual(await page.evaluate(() => [document.documentElement.scrollHeight, innerHeight]), [844, 844]);
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test("sound waits for the first touch, with nothing reported before it", async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    const problems = [];
    page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
    page.on("pageerror", (error) => problems.push(String(error)));
    await page.setViewport(phone);
    // Puppeteer's own evaluations count as a gesture; these must not.
    const session = await page.createCDPSession();
    const look = async (expression) => (await session.send("Runtime.evaluate",
      { expression, returnByValue: true, userGesture: false })).result.value;
    await page.goto(origin + "/?drive=1");
    const deadline = Date.now() + 60000;
    while (!(await look("window.quillmereReady === true"))) {
      assert.ok(Date.now() < deadline, "the game did not start");
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    // A browser that holds sound back until a gesture has it suspended here
    // (headless chromium may let it run at once); either way the game plays.
    assert.ok(["suspended", "running"].includes(await look("Module.SDL2?.audioContext?.state")));
    // The first touch anywhere on the game starts it.
    await page.touchscreen.tap(195, 700);
    await until(page, "running sound", async () => (await look("Module.SDL2.audioContext.state")) === "running");
    assert.deepEqual(problems, []);
    await context.close();
  });

  test("a browser that asks for less motion is offered it once, and the answer is kept", async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context, "?drive=1", (page) =>
      page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]));
    await drive(page, { cmd: "network", reachable: false });
    await shown(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
    await touch(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
    await toScene(page, "StartMenu");
    const reduce = "MotionOffer/Panel/Card/ReduceMotion";
    await shown(page, reduce);
    await touch(page, reduce);
    const stored = async () =>
      JSON.parse((await drive(page, { cmd: "read", file: "prefs.json" })).text).ints?.ReduceMotion;
    await until(page, "the choice stored", async () => (await stored()) === 1);
    // Back on the menu after a reload, nothing is asked again.
    await page.reload();
    await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
    await toScene(page, "StartMenu");
    await shown(page, "Canvas/SafeArea/Home/PlayButton");
    await frames(page, 30);
    const panel = (await tree(page)).find((entry) => entry.path === "MotionOffer/Panel");
    assert.ok(!panel?.active, "asked a second time");
    assert.equal(await stored(), 1);
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test("the consent screen opens the page's own privacy notice, and every language has one", async () => {
    const context = await browser.createBrowserContext();
    const page = await open(context);
    await drive(page, { cmd: "network", reachable: false });
    await shown(page, "Canvas/SafeArea/PrivacyPolicy/ViewPrivacyPolicy");
    const opened = browser.waitForTarget((target) => target.url().includes("/Privacy/"), { timeout: 10000 });
    // The notice opens in a tab of its own, in front: the game's tab draws no
    // frames behind it, so the tap ends once the game is brought back.
    const tap = touch(page, "Canvas/SafeArea/PrivacyPolicy/ViewPrivacyPolicy");
    const notice = await (await opened).page();
    await page.bringToFront();
    await tap;
    assert.equal(notice.url(), origin + "/Privacy/english.html");
    await notice.waitForFunction(() => document.readyState === "complete");
    assert.equal(await notice.evaluate(() => document.documentElement.lang), "en");
    assert.match(await notice.evaluate(() => document.body.textContent), /saves\.json/);
    await notice.close();
    const problems = await page.evaluate(async (languages) => {
      const wrong = [];
      for (const [language, tag] of Object.entries(languages)) {
        const response = await fetch(`Privacy/${language}.html`);
        const text = await response.text();
        if (!response.ok || !text.includes(`<html lang="${tag}">`)) wrong.push(language);
      }
      return wrong;
    }, { english: "en", deutsch: "de", francais: "fr", espanol: "es" });
    assert.deepEqual(problems, []);
    const consent = (await tree(page)).find((entry) => entry.path === "Canvas/SafeArea/PrivacyPolicy/LinkNotice");
    assert.ok(!consent?.active, "the consent screen said the notice could not be opened");
    assert.equal(await scene(page), "PrivacyPolicy");
    assert.deepEqual(page.problems, []);
    await context.close();
  });

  test("without storage the game plays and says progress will not be kept", async () => {
    const context = await browser.createBrowserContext();
    // As a browser that blocks storage answers: IndexedDB refuses to open.
    const page = await open(context, "?drive=1", (page) =>
      page.evaluateOnNewDocument(() => {
        indexedDB.open = () => { throw new DOMException("The user denied permission to access the database.", "SecurityError"); };
      }));
    const notice = await page.$eval("#notice", (line) => getComputedStyle(line).display !== "none" && line.textContent);
    assert.match(notice, /Progress can't be saved/);
    await toFirstPuzzle(page);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
});

describe("the page on a phone's network", () => {
  const build = () => {
    const page = fs.readFileSync(path.join(dist, "index.html"), "utf8");
    return JSON.parse(page.match(/window\.quillmereBuild = (\{.*?\});<\/script>/)[1]);
  };
  // Each test starts with a host that answers everything.
  beforeEach(() => {
    server.failing.clear();
    for (const prefix of [...server.holding.keys()]) server.release(prefix);
  });

  test("the splash draws from the page alone, counts the download and offers Retry when it fails", async () => {
    const { files } = build();
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(phone);
    server.holding.set("/" + files["quillmere.data"], []);
    server.failing.add("/" + files["quillmere.js"]);
    page.goto(origin + "/?drive=1").catch(() => {});
    // Everything the splash draws is in index.html: no other file has come.
    await page.waitForSelector("#splash .mark svg", { visible: true });
    const splash = await page.$eval("#splash", (element) => ({
      loading: element.querySelector(".loading").textContent,
      background: getComputedStyle(element).backgroundImage.startsWith('url("data:image/svg+xml'),
    }));
    assert.deepEqual(splash, { loading: "Loading…", background: true });
    // The script failed: Retry, while the module and assets carry on.
    await page.waitForSelector("#splash.error .retry", { visible: true });
    assert.equal(await page.$eval("#splash .failed .message", (line) => line.textContent),
      "The game couldn't be downloaded. Check the connection and try again.");
    await page.waitForFunction(() => Number(document.querySelector("#splash .track").getAttribute("aria-valuenow")) > 0);
    server.failing.clear();
    await page.click("#splash .retry");
    server.release("/" + files["quillmere.data"]);
    await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
    // The splash gives way once the game's first frame is on screen.
    await page.waitForFunction(() => !document.getElementById("splash"), { timeout: 30000 });
    await drive(page, { cmd: "network", reachable: false });
    await shown(page, "Canvas/SafeArea/PrivacyPolicy/AcceptPrivacy");
    await context.close();
  });

  test("a first visit downloads each file once and English alone; another language comes when chosen", async () => {
    const { files, languages } = build();
    const context = await browser.createBrowserContext();
    server.served.clear();
    const page = await open(context);
    await toFirstPuzzle(page);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration?.active?.state === "activated";
    }, { timeout: 30000 });
    for (const name of Object.values(files)) assert.equal(server.served.get("/" + name), 1, name);
    assert.ok(![...server.served.keys()].some((name) => name.startsWith("/languages/")));

    // Deutsch with its pack out of reach: nothing changes, and the popup says why.
    await drive(page, { cmd: "scene", load: "StartMenu" });
    await toScene(page, "StartMenu");
    const german = JSON.parse(fs.readFileSync(path.resolve(here, "../../assets/Resources/Strings/deutsch.json"), "utf8"));
    const play = async () =>
      (await tree(page)).find((entry) => entry.path === "Canvas/SafeArea/Home/PlayButton/Text")?.text;
    const english = await play();
    assert.notEqual(english, german["menu.play"]);
    server.failing.add("/languages/");
    await shown(page, "Canvas/SafeArea/TopBar/LanguageButton");
    await touch(page, "Canvas/SafeArea/TopBar/LanguageButton");
    const deutsch = "Canvas/LanguagePopup/Card/Field/LanguageButton[1]";
    await shown(page, deutsch);
    // Each language by its own name, though no other language's pack is here yet.
    const label = /^Canvas\/LanguagePopup\/Card\/Field\/LanguageButton(\[\d+\])?\/Text$/;
    assert.deepEqual((await tree(page)).filter((entry) => label.test(entry.path)).map((entry) => entry.text),
                     ["ENGLISH", "DEUTSCH", "FRANÇAIS", "ESPAÑOL"]);
    await touch(page, deutsch);
    const notice = async () => (await tree(page)).find((entry) => entry.path === "Canvas/LanguagePopup/Card/Notice")?.text;
    await until(page, "the connection notice", async () =>
      (await notice()) === "A connection is needed to download this language.");
    assert.equal(await play(), english);

    // Within reach it is fetched, played and kept for the next start.
    server.failing.clear();
    page.problems = [];  // the browser reports the refused download
    await touch(page, deutsch);
    await until(page, "the German menu", async () => (await play()) === german["menu.play"]);
    assert.equal(server.served.get("/" + languages.deutsch.file), 1);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => window.quillmereReady === true, { timeout: 60000 });
    await toScene(page, "StartMenu");
    await until(page, "the German menu after a reload", async () => (await play()) === german["menu.play"]);
    assert.deepEqual(page.problems, []);
    await context.close();
  });
  test("a new version waits for the next start and downloads only what changed", async () => {
    // Version two: the same module and assets, another page and worker.
    const second = fs.mkdtempSync(path.join(os.tmpdir(), "quillmere-version-"));
    fs.cpSync(dist, second, { recursive: true });
    const version = build().version;
    for (const name of ["index.html", "sw.js"]) {
      const file = path.join(second, name);
      fs.writeFileSync(file, fs.readFileSync(file, "utf8").replaceAll(version, "2" + version.slice(1)));
    }
    const context = await browser.createBrowserContext();
    const page = await open(context);
    await toFirstPuzzle(page);
    await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated",
      { timeout: 30000 });
    const cacheNames = () => page.evaluate(async () => (await caches.keys()).sort());
    assert.deepEqual(await cacheNames(), ["quillmere-" + version]);

    // Mid-game the browser finds version two: it installs and waits.
    server.folder = second;
    server.served.clear();
    try {
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await page.waitForFunction(async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state === "installed",
        { timeout: 30000 });
      assert.equal(await scene(page), "GameScene");
      assert.equal(await page.evaluate(() => window.quillmereBuild.version), version);
      const { files } = build();
      for (const name of Object.values(files)) assert.equal(server.served.get("/" + name), undefined, name);

      // The next start takes version two over before the game begins.
      await page.reload();
      await page.waitForFunction((wanted) => window.quillmereReady === true && window.quillmereBuild.version === wanted,
        { timeout: 60000 }, "2" + version.slice(1));
      await until(page, "the old version's cache gone", async () =>
        JSON.stringify(await cacheNames()) === JSON.stringify(["quillmere-2" + version.slice(1)]));
      await toScene(page, "StartMenu");
      assert.deepEqual(page.problems, []);
    } finally {
      server.folder = dist;
      await context.close();
      fs.rmSync(second, { recursive: true, force: true });
    }
  });
});
