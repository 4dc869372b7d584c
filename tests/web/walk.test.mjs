// The browser walk-through: the web build played in headless chromium as a player would, from the
// title to a win, a loss, the menu and the credits, and the progress kept across a reload.
// Run by CTest (web_browser) with the site folder, the level solutions and a screenshot folder.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {test} from "node:test";
import {openPage, withSite, windowSelector} from "./site.mjs";

const [site, solutionsFile, shots] = process.argv.slice(2);
const solutions = Object.fromEntries(
    fs.readFileSync(solutionsFile, "utf8").split("\n")
        .filter((line) => /^lvl\d+\.dat /.test(line))
        .map((line) => line.split(" ")));
const KEYS = {U: "ArrowUp", D: "ArrowDown", L: "ArrowLeft", R: "ArrowRight"};
// Level 5 has a hydrant in column 6: four steps right from the start walk into its jet.
const LOSS_LEVEL = 5;
const LOSING_MOVES = "RRRR";

async function shown(page, caption) {
  await page.waitForSelector(windowSelector(caption), {timeout: 10000});
}

// A picture button by its accessible name, the words of its picture.
async function click(page, caption, name) {
  await page.click(`${windowSelector(caption)} button[aria-label="${name}"]`);
}

async function clickText(page, caption, text) {
  const buttons = await page.$$(`${windowSelector(caption)} button`);
  for (const b of buttons) {
    if ((await b.evaluate((e) => e.textContent)) === text) return b.click();
  }
  throw new Error(`no button "${text}" in "${caption}"`);
}

async function enabledLevels(page) {
  return page.$$eval(`${windowSelector("Tulie")} button.sky`,
                     (all) => all.filter((b) => !b.disabled && b.textContent.startsWith("Level "))
                                 .map((b) => b.textContent));
}

async function play(page, moves) {
  for (const move of moves) await page.keyboard.press(KEYS[move]);
}

async function music(page) {
  return page.evaluate(() => document.documentElement.dataset.music);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, {recursive: true});
  await page.waitForNetworkIdle({idleTime: 200});
  await page.screenshot({path: path.join(shots, name + ".png")});
}

async function heroineCell(page) {
  return page.$eval(`${windowSelector("Tulie! Level 1")} .cell[data-picture="103"]`,
                    (cell) => Number(cell.dataset.index));
}

test("a session from the title to the credits, and the progress kept", async () => {
  await withSite(path.resolve(site), async (browser, url) => {
    const page = await openPage(browser);
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    await page.goto(url);

    // The title, centred; a click opens the menu with level 1 alone open.
    await shown(page, "Tulie");
    const title = await page.$eval(windowSelector("Tulie"), (s) => s.getBoundingClientRect().toJSON());
    assert.ok(Math.abs(title.left + title.width / 2 - 512) <= 1, "the title is centred across");
    assert.ok(Math.abs(title.top + title.height / 2 - 384) <= 1, "the title is centred down");
    await shot(page, "title");
    assert.equal(await music(page), undefined, "no sound before the player's first click");
    await page.click(windowSelector("Tulie"));
    await page.waitForSelector(`${windowSelector("Tulie")} button.sky`);
    assert.deepEqual(await enabledLevels(page), ["Level 1"]);
    await page.waitForSelector('html[data-music="start.mid"]');
    // Every window a named dialog, every button of every window named for screen readers.
    const unnamed = await page.$$eval("section.window", (all) => all.flatMap((w) => [
      ...(w.getAttribute("role") === "dialog" && w.getAttribute("aria-label") ? [] : [w.outerHTML.slice(0, 80)]),
      ...[...w.querySelectorAll("button")]
          .filter((b) => !(b.getAttribute("aria-label") || b.textContent.trim()))
          .map((b) => b.outerHTML.slice(0, 80))]));
    assert.deepEqual(unnamed, []);
    await shot(page, "menu");

    // Level 1: the arrow pointer over the cell below Tulie, then the shipped win by keys.
    await clickText(page, "Tulie", "Level 1");
    await shown(page, "Tulie! Level 1");
    const below = (await heroineCell(page)) + 11;
    await page.hover(`${windowSelector("Tulie! Level 1")} .cell[data-index="${below}"]`);
    const pointer = await page.$eval(`${windowSelector("Tulie! Level 1")} .cell[data-index="${below}"]`,
                                     (cell) => getComputedStyle(cell).cursor);
    assert.match(pointer, /res\/icons\/101\.ico.*16 16/, "the down arrow, pointing from its middle");
    await shot(page, "play");
    await page.waitForSelector('html[data-music^="tulie"]');
    await play(page, solutions["lvl1.dat"]);
    await shown(page, "You Win!");
    await page.waitForSelector('html[data-music="win.mid"]');
    // The last step picked the last flower: its effect, from the game's own wave file.
    await page.waitForSelector('html[data-effect="res/sounds/107.wav"]');
    await shot(page, "win");

    // The next level, and on through the levels to one with a hydrant, lost there.
    for (let level = 2; level <= LOSS_LEVEL; ++level) {
      await click(page, "You Win!", "Hooray! Click Here for the Next Level");
      await shown(page, `Tulie! Level ${level}`);
      if (level < LOSS_LEVEL) {
        await play(page, solutions[`lvl${level}.dat`]);
        await shown(page, "You Win!");
      }
    }
    await play(page, LOSING_MOVES);
    await shown(page, "Splash!");
    await shot(page, "splash");

    // A click on the play screen behind the loss screen makes it active: the level starts
    // again, and the loss screen, losing the focus with the menu as the next step, leads there.
    const playBox = await page.$eval(windowSelector(`Tulie! Level ${LOSS_LEVEL}`),
                                     (s) => s.getBoundingClientRect().toJSON());
    await page.mouse.click(playBox.left + 20, playBox.top + 40);
    await shown(page, "Tulie");
    assert.equal(await page.$(windowSelector("Splash!")), null, "the loss screen is gone");
    assert.deepEqual(await enabledLevels(page), ["Level 1", "Level 2", "Level 3", "Level 4", "Level 5"]);

    // Lost again, and back to the menu by its button; then the credits and back.
    await clickText(page, "Tulie", `Level ${LOSS_LEVEL}`);
    await shown(page, `Tulie! Level ${LOSS_LEVEL}`);
    await play(page, LOSING_MOVES);
    await shown(page, "Splash!");
    await click(page, "Splash!", "Main Menu");
    await shown(page, "Tulie");
    await clickText(page, "Tulie", "Credits");
    await shown(page, "Credits");
    assert.match(await page.$eval(windowSelector("Credits"), (s) => s.textContent), /Version \d+\.\d+\.\d+/);
    await shot(page, "credits");
    await click(page, "Credits", "Main Menu");
    await shown(page, "Tulie");

    // The progress survives a reload, read back through the game's own parse.
    assert.equal(await page.evaluate(() => localStorage.getItem("Tulie/Level/Level")), "5");
    await page.reload();
    await shown(page, "Tulie");
    await page.keyboard.press("Space");
    await page.waitForSelector(`${windowSelector("Tulie")} button.sky:not([disabled])`);
    assert.deepEqual(await enabledLevels(page), ["Level 1", "Level 2", "Level 3", "Level 4", "Level 5"]);
    assert.deepEqual(errors, []);

    // The same screens at twice the pixels, for a person to look at.
    const sharp = await openPage(browser, 2);
    await sharp.goto(url);
    await shown(sharp, "Tulie");
    await shot(sharp, "title@2x");
    await sharp.click(windowSelector("Tulie"));
    await sharp.waitForSelector(`${windowSelector("Tulie")} button.sky:not([disabled])`);
    await clickText(sharp, "Tulie", "Level 5");
    await shown(sharp, "Tulie! Level 5");
    await shot(sharp, "play@2x");
  });
});

test("a refused save is said in an in-page box that holds the game until answered", async () => {
  await withSite(path.resolve(site), async (browser, url) => {
    const page = await openPage(browser);
    // Storage that reads but takes nothing, as when the disk is full or site data is blocked.
    await page.evaluateOnNewDocument(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException("full", "QuotaExceededError");
      };
      window.open = (...args) => {
        window.openedWith = args;
        return null;
      };
    });
    await page.goto(url);
    await shown(page, "Tulie");
    await page.click(windowSelector("Tulie"));
    await page.waitForSelector(`${windowSelector("Tulie")} button.sky:not([disabled])`);

    // The maker's page opens in a new tab that cannot reach back into the game.
    await page.click(`${windowSelector("Tulie")} button.address`);
    const opened = await page.evaluate(() => window.openedWith);
    assert.deepEqual(opened.slice(1), ["_blank", "noopener"]);
    assert.match(opened[0], /^https?:\/\//);

    await clickText(page, "Tulie", "Level 1");
    await shown(page, "Tulie! Level 1");
    await play(page, solutions["lvl1.dat"]);
    const box = await page.waitForSelector('.modal [role="alertdialog"][aria-label="Tulie"]');
    assert.match(await box.evaluate((b) => b.textContent), /Your progress could not be saved/);
    // The game waits: keys and the result screen's buttons behind the box do nothing.
    await page.keyboard.press("ArrowUp");
    await shot(page, "refused-save");
    const ok = await page.$('.modal button');
    assert.equal(await ok.evaluate((b) => b.textContent), "OK");
    assert.equal(await page.evaluate(() => document.activeElement.textContent), "OK");
    await ok.click();
    await page.waitForSelector(".modal", {hidden: true});
    await shown(page, "You Win!");
    await click(page, "You Win!", "Hooray! Click Here for the Next Level");
    await shown(page, "Tulie! Level 2");
  });
});

test("stored progress reads as on the desktop, and a win never lowers it", async () => {
  await withSite(path.resolve(site), async (browser, url) => {
    const page = await openPage(browser);
    await page.goto(url);
    await shown(page, "Tulie");
    // Another tab (or an older version) left these; the menu opens as many levels as they say.
    for (const [stored, open] of [["1e1", 10], ["12,5", 12], [" 3", 3], ["abc", 1]]) {
      await page.evaluate((text) => localStorage.setItem("Tulie/Level/Level", text), stored);
      await page.reload();
      await shown(page, "Tulie");
      await page.click(windowSelector("Tulie"));
      await page.waitForSelector(`${windowSelector("Tulie")} button.sky:not([disabled])`);
      assert.equal((await enabledLevels(page)).length, open, `stored "${stored}"`);
    }
    // Level 1 won with level 12 already open: the stored text stays as it was.
    await page.evaluate(() => localStorage.setItem("Tulie/Level/Level", "12,5"));
    await page.reload();
    await shown(page, "Tulie");
    await page.click(windowSelector("Tulie"));
    await clickText(page, "Tulie", "Level 1");
    await shown(page, "Tulie! Level 1");
    await play(page, solutions["lvl1.dat"]);
    await shown(page, "You Win!");
    assert.equal(await page.evaluate(() => localStorage.getItem("Tulie/Level/Level")), "12,5");
  });
});

test("every looping track decodes to at least its loop, sounding from its first moment", async () => {
  await withSite(path.resolve(site), async (browser, url) => {
    const page = await browser.newPage();
    await page.goto(url + "music/music.json");
    const tracks = await page.evaluate(async () => {
      const manifest = await (await fetch("music.json")).json();
      const found = [];
      for (const [name, info] of Object.entries(manifest)) {
        const bytes = await (await fetch(info.file)).arrayBuffer();
        const buffer = await new OfflineAudioContext(2, 48000, 48000).decodeAudioData(bytes);
        const samples = buffer.getChannelData(0);
        let loudest = 0;  // of the first 10 ms, where a loop starts again
        for (let i = 0; i < 480; ++i) loudest = Math.max(loudest, Math.abs(samples[i]));
        found.push({name, loop: info.loop, duration: buffer.duration, loudest});
      }
      return found;
    });
    assert.equal(tracks.length, 8);
    for (const t of tracks.filter((t) => t.loop > 0)) {
      // The source loops at the loop length: the decoded track must reach it (a gap otherwise),
      // and not start with the encoder's silence (a gap at every turn).
      assert.ok(t.duration >= t.loop - 0.001, `${t.name}: ${t.duration} s decoded, loop ${t.loop} s`);
      assert.ok(t.duration - t.loop < 0.05, `${t.name}: ${t.duration - t.loop} s past the loop`);
      assert.ok(t.loudest > 0.001, `${t.name} starts silent`);
    }
  });
});
