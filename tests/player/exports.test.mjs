// The program's exports in Chromium: every image format decoded frame by frame by the
// browser's ImageDecoder and shown by <img>, every video format played by <video>, with the
// background kept or left out as asked.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";
import { startServer } from "./lib/server.mjs";

const CHROMIUM = process.env.VQ_CHROMIUM ?? "/usr/bin/chromium";
const FLAGS = ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking", "--disable-component-update"];

// "Hi" exploding over a blue background, 160 x 80 pixels, 62 frames at 25 per second.
const MOVIE = ["--text", "Hi", "--width", "160", "--height", "80", "--bg", "336699", "--color", "ffcc00", "--seed", "1"];
const FRAMES = 62;
const BG = [0x33, 0x66, 0x99];

function make(dir, files, more = []) {
  const args = ["make", ...MOVIE, ...more, ...files.flatMap((name) => ["--export", path.join(dir, name)])];
  const run = spawnSync(process.env.VQ_BIN, args, { encoding: "utf8", timeout: 120000 });
  assert.equal(run.status, 0, `velloran-quernel ${args.join(" ")}: ${run.stderr}`);
}

describe("exports in the browser", () => {
  let dir, server, browser, page;
  before(async () => {
    dir = fs.mkdtempSync(path.join(os.tmpdir(), "vq-player-exports-"));
    make(dir, ["movie.gif", "movie.webp", "movie.png", "movie.mp4", "movie.webm"]);
    make(dir, ["clear.gif", "clear.webp", "clear.png", "clear.webm"], ["--transparent"]);
    server = await startServer({ "/movies/": dir });
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS });
    page = await browser.newPage();
    // A page of the same origin, so that the pictures may be read back.
    fs.writeFileSync(path.join(dir, "index.html"), "<!doctype html><title>exports</title>");
    await page.goto(`${server.url}/movies/index.html`);
  });
  after(async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });

  // ImageDecoder's frame count and size, and the first frame's top-left pixel (RGBA).
  function decodeImage(name, type) {
    return page.evaluate(
      async ({ url, type }) => {
        const response = await fetch(url);
        const decoder = new ImageDecoder({ data: response.body, type });
        await decoder.tracks.ready;
        await decoder.completed;
        const track = decoder.tracks.selectedTrack;
        const first = (await decoder.decode({ frameIndex: 0 })).image;
        const last = (await decoder.decode({ frameIndex: track.frameCount - 1 })).image;
        const canvas = new OffscreenCanvas(first.displayWidth, first.displayHeight);
        const context = canvas.getContext("2d");
        context.drawImage(first, 0, 0);
        const corner = [...context.getImageData(0, 0, 1, 1).data];
        const img = new Image();
        img.src = url;
        await img.decode();
        return {
          frames: track.frameCount,
          animated: track.animated,
          repetitions: track.repetitionCount,
          size: [first.displayWidth, first.displayHeight],
          lastSize: [last.displayWidth, last.displayHeight],
          shown: [img.naturalWidth, img.naturalHeight],
          corner,
        };
      },
      { url: `${server.url}/movies/${name}`, type },
    );
  }

  // <video>'s size and length; whether it plays; a pixel of a frame half way.
  function playVideo(name) {
    return page.evaluate(async (url) => {
      const video = document.createElement("video");
      video.muted = true;
      video.src = url;
      document.body.append(video);
      await new Promise((resolve, reject) => {
        video.onloadeddata = resolve;
        video.onerror = () => reject(new Error(`the browser cannot play ${url}: ${video.error?.message}`));
      });
      await video.play();
      const started = performance.now();
      while (video.currentTime < 0.2 && performance.now() - started < 5000) {
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      const played = video.currentTime;
      video.pause();
      video.currentTime = 1;
      await new Promise((resolve) => (video.onseeked = resolve));
      const canvas = document.createElement("canvas");
      canvas.width = video.videoWidth;
      canvas.height = video.videoHeight;
      const context = canvas.getContext("2d");
      context.drawImage(video, 0, 0);
      return {
        size: [video.videoWidth, video.videoHeight],
        duration: video.duration,
        played,
        corner: [...context.getImageData(1, 1, 1, 1).data],
      };
    }, `${server.url}/movies/${name}`);
  }

  const near = (a, b, tolerance) => a.every((value, i) => Math.abs(value - b[i]) <= tolerance);

  for (const [name, type] of [["movie.gif", "image/gif"], ["movie.png", "image/png"], ["movie.webp", "image/webp"]]) {
    it(`decodes ${name} frame by frame and shows it in <img>`, async () => {
      const image = await decodeImage(name, type);
      assert.equal(image.animated, true);
      assert.equal(image.repetitions, Infinity, "it loops");
      // WebP and GIF keep runs of equal frames as one longer frame (the 12 still frames at the
      // start).
      if (type !== "image/png") assert.ok(image.frames > 1 && image.frames <= FRAMES, `${image.frames} frames`);
      else assert.equal(image.frames, FRAMES);
      assert.deepEqual(image.size, [160, 80]);
      assert.deepEqual(image.lastSize, [160, 80]);
      assert.deepEqual(image.shown, [160, 80]);
      assert.ok(near(image.corner, [...BG, 255], 3), `background ${image.corner}`);
    });
  }

  for (const [name, type] of [["clear.gif", "image/gif"], ["clear.png", "image/png"], ["clear.webp", "image/webp"]]) {
    it(`leaves the background of ${name} transparent`, async () => {
      const image = await decodeImage(name, type);
      assert.equal(image.corner[3], 0, `corner ${image.corner}`);
    });
  }

  for (const name of ["movie.mp4", "movie.webm"]) {
    it(`plays ${name} in <video>`, async () => {
      const video = await playVideo(name);
      assert.deepEqual(video.size, [160, 80]);
      assert.ok(Math.abs(video.duration - FRAMES / 25) < 0.05, `duration ${video.duration}`);
      assert.ok(video.played >= 0.2, `played to ${video.played} s`);
      assert.ok(near(video.corner, [...BG, 255], 6), `background ${video.corner}`);
    });
  }

  it("plays clear.webm with its alpha", async () => {
    const video = await playVideo("clear.webm");
    assert.deepEqual(video.size, [160, 80]);
    assert.ok(video.corner[3] <= 8, `corner ${video.corner}`);
  });
});
