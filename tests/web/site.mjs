// What the browser test and the browser benchmark share: the site served from 127.0.0.1 and
// Debian's headless chromium, driven by puppeteer-core. Nothing here downloads a browser.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import puppeteer from "puppeteer-core";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".json": "application/json", ".ogg": "audio/ogg",
  ".wav": "audio/wav", ".jpg": "image/jpeg", ".bmp": "image/bmp", ".ico": "image/x-icon",
  ".cur": "image/x-icon",
};

// Serves the folder on a free port of 127.0.0.1; resolves to {url, close}.
export function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream"});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close()});
    });
  });
}

export function chromiumPath() {
  return process.env.TULIE_CHROMIUM || "/usr/bin/chromium";
}

export function launch() {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    // The sandbox needs user namespaces that a root account in a container does not get.
    args: ["--no-sandbox", "--disable-gpu", "--mute-audio"],
  });
}

// The window shown with this caption, as screen readers and this test find it.
export function windowSelector(caption) {
  return `section[role="dialog"][aria-label="${caption}"]:not([hidden])`;
}

// Runs body(browser, url) with the site served and chromium started, and stops both after.
export async function withSite(root, body) {
  const server = await serve(root);
  const browser = await launch();
  try {
    return await body(browser, server.url);
  } finally {
    await browser.close();
    server.close();
  }
}

// A tab the size of a small laptop's screen, at the given device scale.
export async function openPage(browser, scale = 1) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 768, deviceScaleFactor: scale});
  return page;
}
