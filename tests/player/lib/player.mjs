// Ruffle, the web Flash player, in headless Chromium, stepped frame by frame.
//
// Ruffle's web player advances only from its requestAnimationFrame callback, by the time
// stamp it is handed. The page's requestAnimationFrame is replaced before Ruffle loads so
// that the callback is held; the test then calls it with chosen time stamps. The player
// runs at a forced 25 frames per second (40 ms a frame, exact in binary), so a tick of
// exactly 40 ms runs exactly one frame and every run renders the same pixels. A movie is
// loaded with autoplay off and started just before the first tick, at time 0, which only
// sets the player's clock: the tick at 40 n ms then shows frame n - 1.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { PNG } from "pngjs";
import { startServer } from "./server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..");
export const CHROMIUM = process.env.VQ_CHROMIUM ?? "/usr/bin/chromium";
const FRAME_MS = 40;

// Flags that keep the browser off the network and away from the GPU.
export const CHROMIUM_FLAGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// Installed into every page before any script of its own runs.
function holdAnimationFrames() {
  const held = new Map();
  let lastId = 0;
  window.requestAnimationFrame = (callback) => {
    held.set(++lastId, callback);
    return lastId;
  };
  window.cancelAnimationFrame = (id) => held.delete(id);
  window.__vqTick = (timestamp) => {
    const due = [...held.values()];
    held.clear();
    for (const callback of due) callback(timestamp);
    return due.length;
  };
}

/** An RGB colour from "rrggbb". */
export function rgb(hex) {
  return [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

/** A decoded screenshot: width, height and the colour at a pixel. */
export class Picture {
  constructor(png) {
    this.width = png.width;
    this.height = png.height;
    this.data = png.data;
  }
  at(x, y) {
    const i = (y * this.width + x) * 4;
    return [this.data[i], this.data[i + 1], this.data[i + 2]];
  }
  /** Pixels whose largest channel difference from `colour` exceeds `tolerance`. */
  inkAgainst(colour, tolerance = 8) {
    const ink = [];
    for (let y = 0; y < this.height; y++) {
      for (let x = 0; x < this.width; x++) {
        const p = this.at(x, y);
        if (distance(p, colour) > tolerance) ink.push({ x, y, p });
      }
    }
    return ink;
  }
}

/** The largest channel difference between two colours. */
export function distance(a, b) {
  return Math.max(...a.map((v, i) => Math.abs(v - b[i])));
}

/** The box around a set of pixels, or null when there are none. */
export function boundingBox(pixels) {
  if (pixels.length === 0) return null;
  const xs = pixels.map((q) => q.x);
  const ys = pixels.map((q) => q.y);
  return {
    left: Math.min(...xs),
    right: Math.max(...xs),
    top: Math.min(...ys),
    bottom: Math.max(...ys),
  };
}

/**
 * Starts the file server and a fresh headless Chromium. `close()` ends both and removes
 * their temporary folders.
 */
export async function startPlayer() {
  const movies = fs.mkdtempSync(path.join(os.tmpdir(), "vq-player-movies-"));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vq-player-profile-"));
  const server = await startServer({
    "/ruffle/": path.join(root, "node_modules", "@ruffle-rs", "ruffle"),
    "/page/": path.join(root, "page"),
    "/movies/": movies,
  });
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_FLAGS,
      viewport: { width: 1024, height: 768 },
      deviceScaleFactor: 1,
    });
  } catch (error) {
    await server.close();
    throw error;
  }
  let count = 0;
  let shared = null; // the page that movies share unless they ask for one of their own
  async function newPage() {
    const page = await context.newPage();
    await page.addInitScript(holdAnimationFrames);
    await page.goto(`${server.url}/page/player.html`);
    return page;
  }
  return {
    /**
     * Loads a movie file; see MovieView. Movies take turns in one page, which keeps the
     * player's compiled code between them; `freshPage` gives the movie a page of its own.
     */
    async load(file, { freshPage = false, ...options } = {}) {
      const name = `m${++count}.swf`;
      fs.copyFileSync(file, path.join(movies, name));
      let page;
      if (freshPage) page = await newPage();
      else page = shared ??= await newPage();
      const view = new MovieView(page, !freshPage);
      await view.open(`/movies/${name}`, options);
      return view;
    },
    async close() {
      await context.close();
      await server.close();
      fs.rmSync(movies, { recursive: true, force: true });
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

/** One movie in a page, shown frame by frame. */
export class MovieView {
  constructor(page, shared) {
    this.page = page;
    this.shared = shared;
    this.errors = [];
    this.metadata = null;
    this.frame = -1; // no frame shown yet
    this.ticks = 0;
    this.onError = (error) => this.errors.push(`page error: ${error.message}`);
    this.onConsole = (message) => {
      if (message.type() === "error") this.errors.push(`console: ${message.text()}`);
    };
    page.on("pageerror", this.onError);
    page.on("console", this.onConsole);
  }

  /**
   * Loads the movie into a new player element, in place of the page's earlier one. The
   * element is the movie's size (capped by `maxSize`), so one movie pixel is one screen
   * pixel.
   */
  async open(url, { maxSize = 1000 } = {}) {
    await this.page.evaluate(() => document.getElementById("player")?.remove());
    await this.page.evaluate(
      async ({ url, frameRate }) => {
        const player = window.RufflePlayer.newest().createPlayer();
        player.id = "player";
        window.__vqMetadata = null;
        window.__vqFailure = null;
        player.addEventListener("loadedmetadata", () => {
          window.__vqMetadata = player.ruffle().metadata;
        });
        document.getElementById("stage").appendChild(player);
        window.__vqPlayer = player;
        try {
          await player.ruffle().load({
            url,
            autoplay: "off",
            frameRate,
            preferredRenderer: "webgl",
            quality: "high",
            letterbox: "off",
            splashScreen: false,
            unmuteOverlay: "hidden",
            contextMenu: "off",
            polyfills: false,
            publicPath: "/ruffle/",
            allowNetworking: "none",
            logLevel: "warn",
          });
        } catch (error) {
          window.__vqFailure = String(error);
        }
      },
      { url, frameRate: 1000 / FRAME_MS },
    );
    // Polled from here: Playwright's own waiting runs on animation frames, held here, and
    // a movie the player rejects sends no event: it shows its error panel instead.
    const deadline = Date.now() + 60000;
    for (;;) {
      const state = await this.page.evaluate(() => ({
        ready: window.__vqMetadata !== null,
        failure: window.__vqFailure,
      }));
      if (state.failure) throw new Error(`the player could not load the movie: ${state.failure}`);
      if (state.ready) break;
      const problems = await this.problems();
      if (problems.length > 0) throw new Error(`the player could not load the movie: ${problems.join("; ")}`);
      if (Date.now() > deadline) throw new Error("the player did not read the movie within 60 s");
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    this.metadata = await this.page.evaluate(() => window.__vqMetadata);
    this.width = Math.max(1, Math.min(maxSize, Math.round(this.metadata.width)));
    this.height = Math.max(1, Math.min(maxSize, Math.round(this.metadata.height)));
    await this.page.setViewportSize({ width: Math.max(this.width, 64), height: Math.max(this.height, 64) });
    await this.page.evaluate(
      ({ width, height }) => {
        const player = window.__vqPlayer;
        player.style.width = `${width}px`;
        player.style.height = `${height}px`;
        player.ruffle().resume();
      },
      { width: this.width, height: this.height },
    );
    // The first tick only sets the player's clock; it runs no frame.
    await this.tick();
  }

  async tick() {
    const timestamp = this.ticks * FRAME_MS;
    const handled = await this.page.evaluate((t) => window.__vqTick(t), timestamp);
    if (handled === 0) throw new Error("the player asked for no animation frame");
    this.ticks++;
  }

  /** Runs the movie forward until frame `n` (from 0) is the one on screen. */
  async showFrame(n) {
    if (n < this.frame) throw new Error(`frame ${n} lies behind frame ${this.frame}`);
    while (this.frame < n) {
      await this.tick();
      this.frame++;
    }
  }

  /** The pixels of the player as they stand now. */
  async picture() {
    const png = await this.page.screenshot({
      clip: { x: 0, y: 0, width: this.width, height: this.height },
      animations: "disabled",
      caret: "hide",
    });
    return new Picture(PNG.sync.read(png));
  }

  /** Frame `n` as a picture. */
  async pictureOf(n) {
    await this.showFrame(n);
    return this.picture();
  }

  /** Whatever the page reported as an error, and whether Ruffle shows a panic message. */
  async problems() {
    const panic = await this.page.evaluate(() => {
      const root = window.__vqPlayer?.shadowRoot;
      const panel = root?.querySelector("#panic");
      return panel ? panel.textContent.trim().slice(0, 300) : null;
    });
    return panic ? [...this.errors, `player message: ${panic}`] : [...this.errors];
  }

  async close() {
    this.page.off("pageerror", this.onError);
    this.page.off("console", this.onConsole);
    if (this.shared) await this.page.evaluate(() => document.getElementById("player")?.remove());
    else await this.page.close();
  }
}
