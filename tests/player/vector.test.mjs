// The vector exports in real players: the HTML page (inline animated SVG) in headless
// Chromium, opened from file:// and stopped at chosen times on the SVG's own clock, and the
// Lottie file in lottie-web and in the community's schema checker. Every sampled frame is
// compared with the program's own renderer (make --frames).
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { makeExport } from "./lib/program.mjs";
import { meanDifference, readPng } from "./lib/pictures.mjs";
import { checkLottieFrames, checkLottieSchema, checkPageFrames, launchBrowser, openPage as openIn, pageAt } from "./lib/vector_clients.mjs";

// Movies that between them move, scale, fade, colour, hide and show characters, with
// curves, holes, an underline and text that would be markup in a page.
const MOVIES = [
  { name: "Explode, faded, markup in the text", options: { text: 'Hé <&"> ok', effect: "Explode" } },
  { name: "Typewriter, bold underlined", options: { text: "Type ggg", effect: "Typewriter", bold: true, underline: true, bg: "336699", color: "ffcc00" } },
  { name: "Wave Three, italic, 12 fps", options: { text: "Waves@8", effect: "Wave Three", italic: true, fps: 12 } },
];

describe("vector exports in real players", () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  const openPage = (url, viewport) => openIn(browser, url, viewport);

  for (const movie of MOVIES) {
    it(`page: ${movie.name}: sampled frames agree with the renderer`, async (t) => {
      const { file, frames } = makeExport(movie.options, "movie.html");
      const { page, context, requests, problems } = await openPage(pathToFileURL(file).href, { width: 400, height: 400 });
      try {
        const worst = await checkPageFrames(page, frames, movie.options.fps ?? 25);
        t.diagnostic(`page, ${movie.name}: largest mean difference ${worst.toFixed(3)} levels`);
        assert.deepEqual(problems, []);
        assert.deepEqual(requests, [pathToFileURL(file).href], "nothing is fetched but the page");
      } finally {
        await context.close();
      }
    });
  }

  it("page: the last frame stays through the hold, then the movie starts again (or, without Loop, stays)", async () => {
    for (const loop of [true, false]) {
      const options = { text: "Hold", fps: 20, hold: 1, ...(loop ? {} : { "no-loop": true }) };
      const { file, frames } = makeExport(options, "movie.html");
      const { page, context } = await openPage(pathToFileURL(file).href, { width: 400, height: 400 });
      try {
        const seconds = frames.length / 20;
        const shown = (t) => pageAt(page, t);
        const last = readPng(frames.at(-1));
        const first = readPng(frames[0]);
        assert.ok(meanDifference(last, first) > 2, "the first and last frames differ");
        assert.ok(meanDifference(await shown(seconds + 0.5), last) <= 2, "held");
        const after = await shown(seconds + 1 + 0.025);
        assert.ok(meanDifference(after, loop ? first : last) <= 2, loop ? "starts again" : "stays on the last frame");
      } finally {
        await context.close();
      }
    }
  });

  it("page: no script, no external reference, names shown as themselves, a still for less motion", async () => {
    const name = 'a<b&"é';
    // One frame a second: Explode's 12 still frames give the pasted image time to be seen.
    const { file, frames } = makeExport({ text: "Fine", fps: 1 }, `${name}.html`);
    const text = fs.readFileSync(file, "latin1");
    assert.doesNotMatch(text, /<script/i);
    assert.doesNotMatch(text.replace('xmlns="http://www.w3.org/2000/svg"', ""), /https?:|url\(|@import/i);
    const { page, context } = await openPage(pathToFileURL(file).href, { width: 400, height: 400 });
    try {
      const seen = await page.evaluate(() => ({
        title: document.title,
        code: document.querySelector("pre").textContent,
        scripts: document.querySelectorAll("script").length,
        links: [...document.querySelectorAll("[href],[src]")].map((e) => e.getAttribute("href") ?? e.getAttribute("src")),
      }));
      assert.equal(seen.title, name);
      assert.equal(seen.scripts, 0);
      assert.ok(seen.links.length > 0 && seen.links.every((link) => link.startsWith("#")), `links: ${seen.links}`);
      assert.equal(
        seen.code,
        [
          "<picture>",
          '  <source media="(prefers-reduced-motion: reduce)" srcset="a&lt;b&amp;&quot;é-still.svg">',
          '  <img src="a&lt;b&amp;&quot;é.svg" width="300" height="150" alt="Fine">',
          "</picture>",
          "",
        ].join("\n"),
      );
      // The code to copy, pasted into a page beside the files, shows the standalone SVG.
      const paste = path.join(path.dirname(file), "paste.html");
      fs.writeFileSync(paste, `<!DOCTYPE html><meta charset="utf-8"><body style="margin:0">${seen.code}`);
      await page.goto(pathToFileURL(paste).href);
      const image = await page.evaluate(async () => {
        const img = document.querySelector("img");
        await img.decode();
        return { width: img.naturalWidth, height: img.naturalHeight };
      });
      assert.deepEqual(image, { width: 300, height: 150 });
      // Its first frame, before any animation has moved on, is the renderer's.
      const shot = readPng(await page.locator("img").screenshot());
      assert.ok(meanDifference(shot, readPng(frames[0])) <= 2, "the standalone SVG shows the movie");
      // Asked for less motion, the same code shows the still: the text where it reads most
      // fully, which for Explode is its first frame, at rest, not its faded last.
      await page.emulateMedia({ reducedMotion: "reduce" });
      await page.goto(pathToFileURL(paste).href);
      const still = await page.evaluate(async () => {
        const img = document.querySelector("img");
        await img.decode();
        return decodeURIComponent(img.currentSrc.split("/").at(-1));
      });
      assert.equal(still, 'a<b&"é-still.svg');
      const stillShot = readPng(await page.locator("img").screenshot());
      assert.ok(meanDifference(stillShot, readPng(frames[0])) <= 2, "the still shows the text at rest");
      assert.ok(meanDifference(stillShot, readPng(frames.at(-1))) > 2, "the still is not the faded end");
    } finally {
      await context.close();
    }
  });

  it("Lottie under a size cap: smaller, still valid, and lottie-web still draws the renderer's frames closely", async (t) => {
    const options = { text: "Capped", effect: "Explode", width: 512, height: 512 };
    const plain = makeExport(options, "movie.json");
    const cap = Math.floor(fs.statSync(plain.file).size * 0.5);
    const { file, frames } = makeExport({ ...options, "max-bytes": cap }, "movie.json");
    assert.ok(fs.statSync(file).size <= cap, `${fs.statSync(file).size} bytes over the cap of ${cap}`);
    checkLottieSchema(file);
    // Keys may stray by the level's tolerance, a pixel or so: a lower bar than the exact
    // file's, still far above a wrong frame's.
    const worst = await checkLottieFrames(browser, file, frames, 30);
    t.diagnostic(`lottie-web, capped at ${cap} bytes: lowest PSNR ${worst.toFixed(1)} dB`);
  });

  for (const movie of MOVIES) {
    it(`Lottie: ${movie.name}: the schema checker finds no error, lottie-web draws the renderer's frames`, async (t) => {
      const { file, frames } = makeExport(movie.options, "movie.json");
      checkLottieSchema(file);
      const worst = await checkLottieFrames(browser, file, frames);
      t.diagnostic(`lottie-web, ${movie.name}: lowest PSNR ${worst.toFixed(1)} dB`);
    });
  }
});
