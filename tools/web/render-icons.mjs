// Draws the PNG icons from web/icon.svg with headless chromium: the page's
// (home screens that take no SVG) and the desktop's (the window's icon and
// the launcher's, in the assets). Run after changing the icon:
//   node tools/web/render-icons.mjs   (puppeteer-core from tests/web)
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const puppeteer = createRequire(path.join(root, "tests/web/package.json"))("puppeteer-core");
const svg = fs.readFileSync(path.join(root, "web/icon.svg"), "utf8");
const chromium = execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const args = ["--disable-gpu", "--no-first-run"];
if (process.getuid?.() === 0) args.push("--no-sandbox");

const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
try {
  const page = await browser.newPage();
  for (const [size, name] of [[192, "web/icon-192.png"], [512, "web/icon-512.png"], [256, "assets/icon-256.png"]]) {
    await page.setViewport({ width: size, height: size, deviceScaleFactor: 1 });
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;` +
      `height:${size}px}</style>${svg}`);
    const file = path.join(root, name);
    await page.screenshot({ path: file, omitBackground: true });
    console.log(file);
  }
} finally {
  await browser.close();
}
