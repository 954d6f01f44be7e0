// Draws the PNG icons from web/icon.svg with headless chromium: the page's
// (home screens that take no SVG, and the maskable one a launcher crops to
// its own shape) and the desktop's (the window's icon and the launcher's, in
// the assets). The icon is full bleed with its content inside the central
// 80%, so the maskable one is the same drawing; it is checked for a
// transparent pixel, which a mask would show. Run after changing the icon:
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
const args = ["--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync"];
if (process.getuid?.() === 0) args.push("--no-sandbox");

const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });
try {
  const page = await browser.newPage();
  const icons = [[192, "web/icon-192.png"], [512, "web/icon-512.png"], [512, "web/icon-maskable-512.png", true],
    [256, "assets/icon-256.png"]];
  for (const [size, name, maskable] of icons) {
    await page.setViewport({ width: size, height: size, deviceScaleFactor: 1 });
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;` +
      `height:${size}px}</style>${svg}`);
    const file = path.join(root, name);
    await page.screenshot({ path: file, omitBackground: true });
    if (maskable) {
      const clear = await page.evaluate(async (png) => {
        const image = new Image();
        image.src = "data:image/png;base64," + png;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        let count = 0;
        for (let i = 3; i < pixels.length; i += 4) count += pixels[i] < 255 ? 1 : 0;
        return count;
      }, fs.readFileSync(file).toString("base64"));
      if (clear) throw new Error(`${name}: ${clear} pixels not opaque; a maskable icon must fill its square`);
    }
    console.log(file);
  }
} finally {
  await browser.close();
}
