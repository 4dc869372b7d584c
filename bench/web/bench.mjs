// Times the browser build in headless chromium from a server on 127.0.0.1 and weighs the site;
// prints one JSON object for bench/run.py. Usage: node bench/web/bench.mjs SITE-DIR [ROUNDS]
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import {openPage, withSite, windowSelector} from "../../tests/web/site.mjs";

const site = path.resolve(process.argv[2]);
const rounds = Number(process.argv[3] || 9);

// What a static host sends with gzip: every file compressed on its own, the music apart.
function siteSize() {
  let all = 0;
  let music = 0;
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, {withFileTypes: true})) {
      const file = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        walk(file);
        continue;
      }
      const size = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
      all += size;
      if (path.relative(site, file).startsWith("music" + path.sep)) music += size;
    }
  };
  walk(site);
  return {all, music};
}

// From the navigation's start to the first frame after the title shows with its picture decoded.
async function titleShown(browser, url) {
  const context = await browser.createBrowserContext();  // an empty cache each time
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 768});
  await page.evaluateOnNewDocument(() => {
    const watch = new MutationObserver(() => {
      const title = document.querySelector('section[data-window="0"]');
      if (!title || title.hidden || watch.seen) return;
      watch.seen = true;
      const picture = new Image();
      picture.src = "res/screens/title.jpg";
      picture.decode().then(() => requestAnimationFrame(() => {
        window.titleShownAt = performance.now();
      }));
    });
    watch.observe(document, {subtree: true, childList: true, attributes: true});
  });
  await page.goto(url);
  await page.waitForFunction(() => window.titleShownAt !== undefined);
  const ms = await page.evaluate(() => window.titleShownAt);
  await context.close();
  return ms;
}

// From an arrow key's event to the moment after the frame that shows the moved board.
async function keyToPaint(browser, url, moves) {
  const page = await openPage(browser);
  await page.goto(url);
  await page.waitForSelector(windowSelector("Tulie"));
  await page.click(windowSelector("Tulie"));
  await page.waitForSelector(`${windowSelector("Tulie")} button.sky:not([disabled])`);
  await page.click(`${windowSelector("Tulie")} button.sky:not([disabled])`);
  await page.waitForSelector(windowSelector("Tulie! Level 1"));
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener("keydown", (event) => {
      const start = event.timeStamp;
      // After the handler has changed the board: the next frame, then the task after its paint.
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.keyTimes.push(performance.now() - start);
        channel.port2.postMessage(0);
      });
    }, {capture: true});
  });
  const keys = {U: "ArrowUp", D: "ArrowDown", L: "ArrowLeft", R: "ArrowRight"};
  for (const move of moves) {
    await page.keyboard.press(keys[move]);
    await new Promise((settle) => setTimeout(settle, 50));
  }
  const times = await page.evaluate(() => window.keyTimes);
  await page.close();
  return times;
}

await withSite(site, async (browser, url) => {
  const title = [];
  for (let i = 0; i < rounds; ++i) title.push(await titleShown(browser, url));
  // Back and forth on level 1's open grass: every key a real move, none ending the level.
  const key = await keyToPaint(browser, url, "RLRLRLRLRLRLRLRLRLRLRLRLRLRLRL");
  console.log(JSON.stringify({size: siteSize(), title_ms: title, key_ms: key}));
});
