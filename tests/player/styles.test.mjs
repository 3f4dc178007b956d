// Styled text (outline, shadow, a box behind each line, gradient) in every client: the movie
// played by the player, the page's SVG in Chromium and the Lottie file in lottie-web, each
// compared with the program's own renderer. The player and lottie-web cannot blur, so their
// shadows are checked sharp; the page's blurred shadow is checked against the renderer's.
import { after, before, describe, it } from "node:test";
import { pathToFileURL } from "node:url";
import { startPlayer } from "./lib/player.mjs";
import { checkRendererAgainstPlayer } from "./lib/renderer_check.mjs";
import { STYLED_EDGE_SHARE } from "./lib/compare.mjs";
import { makeExport } from "./lib/program.mjs";
import { checkLottieFrames, checkLottieSchema, checkPageFrames, launchBrowser, openPage } from "./lib/vector_clients.mjs";

const BASE = { text: "Go Far\nNow", size: 36, color: "ffd020", bg: "305070", width: 240, height: 130 };

const STYLES = [
  { name: "outline", options: { outline: "102040", "outline-width": 3 } },
  { name: "sharp shadow", options: { shadow: "000000a0", "shadow-offset": "3,4" } },
  { name: "box", options: { box: "f0f0f0c0", "box-padding": 6, "box-radius": 8 } },
  // Chromium dithers a gradient's colours, a level either way in every pixel it covers; and
  // lottie-web fades a styled glyph as one picture where the renderer fades each part, so
  // in a half-faded frame the light outline's inner half shows through our fill alone.
  { name: "gradient and outline", options: { gradient: "ff4040,4040ff", outline: "ffffff" }, decibels: 30 },
];
// The page alone can blur a shadow.
const BLURRED = { name: "blurred shadow", options: { shadow: "000000", "shadow-offset": "3,3", "shadow-blur": 6 } };
const EFFECTS = ["Explode", "Typewriter"];

function* cases(styles) {
  for (const { name, options, decibels } of styles) {
    for (const effect of EFFECTS) yield { name: `${name}, ${effect}`, options: { ...BASE, ...options, effect }, decibels };
  }
}

describe("styled text: the player draws what our renderer draws", () => {
  let player;
  before(async () => {
    player = await startPlayer();
  });
  after(async () => {
    await player?.close();
  });

  for (const { name, options } of cases(STYLES)) {
    it(`${name}: first, middle and last frame`, async (t) => {
      await checkRendererAgainstPlayer(player, options, `styles-${name.replace(/\W+/g, "-")}`, t, STYLED_EDGE_SHARE);
    });
  }
});

describe("styled text: the page and lottie-web draw what our renderer draws", () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  for (const { name, options } of cases([...STYLES, BLURRED])) {
    it(`page: ${name}: sampled frames agree`, async (t) => {
      const { file, frames } = makeExport(options, "movie.html");
      const { page, context, problems } = await openPage(browser, pathToFileURL(file).href, { width: 400, height: 400 });
      try {
        const worst = await checkPageFrames(page, frames, 25);
        t.diagnostic(`largest mean difference ${worst.toFixed(3)} levels`);
        if (problems.length) throw new Error(problems.join("\n"));
      } finally {
        await context.close();
      }
    });
  }

  for (const { name, options, decibels } of cases(STYLES)) {
    it(`Lottie: ${name}: the schema checker finds no error, lottie-web draws the renderer's frames`, async (t) => {
      const { file, frames } = makeExport(options, "movie.json");
      checkLottieSchema(file);
      t.diagnostic(`lowest PSNR ${(await checkLottieFrames(browser, file, frames, decibels)).toFixed(1)} dB`);
    });
  }
});
