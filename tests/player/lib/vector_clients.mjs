// The vector exports' own clients: the page in headless Chromium, stopped at chosen times on
// the SVG's clock, the Lottie file in lottie-web and in the community's schema checker. Each
// sampled frame is compared with the program's own renderer (make --frames).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_FLAGS } from "./player.mjs";
import { meanDifference, psnr, readPng } from "./pictures.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const LOTTIE_WEB = path.join(here, "..", "node_modules", "lottie-web", "build", "player", "lottie.min.js");
const SCHEMA_CHECKER = path.join(here, "..", "node_modules", "@lottie-animation-community", "lottie-specs", "bin", "validate.js");

/** Frames to look at: the first, some in between, the last. */
export function sampledFrames(count) {
  return [...new Set([0, 1, 5, 13, 20, 33, Math.floor(count / 2), count - 2, count - 1])].filter((f) => f >= 0 && f < count);
}

export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
}

/** Opens `url` in a new context; collects every request and every error the page reports. */
export async function openPage(browser, url, viewport) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const requests = [];
  const problems = [];
  page.on("request", (request) => requests.push(request.url()));
  page.on("pageerror", (error) => problems.push(error.message));
  page.on("console", (message) => message.type() === "error" && problems.push(message.text()));
  await page.goto(url);
  return { page, context, requests, problems };
}

/** The page's SVG stopped at `seconds` on its own clock, as a picture. */
export async function pageAt(page, seconds) {
  await page.evaluate((time) => {
    const root = document.querySelector("body > svg");
    root.pauseAnimations();
    root.setCurrentTime(time);
  }, seconds);
  return readPng(await page.locator("body > svg").screenshot());
}

/**
 * Shows the sampled frames of an open page, halfway through each (no boundary to round
 * either way), against the renderer's `frames`; each within `levels` of mean difference.
 * Returns the largest.
 */
export async function checkPageFrames(page, frames, fps, levels = 2) {
  let worst = 0;
  for (const frame of sampledFrames(frames.length)) {
    const difference = meanDifference(await pageAt(page, (frame + 0.5) / fps), readPng(frames[frame]));
    assert.ok(difference <= levels, `frame ${frame}: mean difference ${difference.toFixed(3)} levels`);
    worst = Math.max(worst, difference);
  }
  return worst;
}

/** The schema checker's errors for a Lottie file: none expected. */
export function checkLottieSchema(file) {
  const check = spawnSync(process.execPath, [SCHEMA_CHECKER, file], { encoding: "utf8" });
  const errors = JSON.parse(check.stdout).filter((e) => e.type === "error");
  assert.deepEqual(errors, []);
  assert.equal(check.status, 0);
}

/**
 * Plays a Lottie file in lottie-web and compares its sampled frames with the renderer's
 * `frames`, each at least `decibels` of PSNR. Returns the lowest.
 */
export async function checkLottieFrames(browser, file, frames, decibels = 40) {
  const animation = JSON.parse(fs.readFileSync(file, "utf8"));
  const { page, context, problems } = await openPage(browser, "about:blank", { width: animation.w, height: animation.h });
  try {
    await page.setContent(`<body style="margin:0"><div id="stage" style="width:${animation.w}px;height:${animation.h}px"></div>`);
    await page.addScriptTag({ path: LOTTIE_WEB });
    await page.evaluate((data) => {
      window.__animation = lottie.loadAnimation({
        container: document.getElementById("stage"),
        renderer: "svg",
        loop: false,
        autoplay: false,
        animationData: data,
      });
    }, animation);
    let worst = Infinity;
    for (const frame of sampledFrames(frames.length)) {
      await page.evaluate((f) => window.__animation.goToAndStop(f, true), frame);
      const shot = readPng(await page.locator("#stage").screenshot());
      const measured = psnr(shot, readPng(frames[frame]));
      assert.ok(measured >= decibels, `frame ${frame}: PSNR ${measured.toFixed(1)} dB`);
      worst = Math.min(worst, measured);
    }
    assert.deepEqual(problems, []);
    return worst;
  } finally {
    await context.close();
  }
}
