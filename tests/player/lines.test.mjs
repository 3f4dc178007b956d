// Texts of several lines, played by the player and drawn by our renderer: the effect that
// brings the characters in one after another, and one that moves them all at once.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { startPlayer } from "./lib/player.mjs";
import { checkRendererAgainstPlayer } from "./lib/renderer_check.mjs";

// The rows the characters stand on in a frame: their distinct vertical places.
function rows(frame) {
  return new Set([...frame.values()].map((s) => s.matrix.translateY)).size;
}

describe("two lines: our renderer agrees with the player", () => {
  let player;
  before(async () => {
    player = await startPlayer();
  });
  after(async () => {
    await player?.close();
  });

  const CASES = [
    { effect: "Typewriter", align: "left", settledFrame: (movie) => movie.frames.at(-1) },
    { effect: "Explode", align: "right", settledFrame: (movie) => movie.frames[0] },
  ];
  for (const { effect, align, settledFrame } of CASES) {
    it(`${effect}, lines aligned ${align}: first, middle and last frame`, async (t) => {
      const options = { text: "Quick\nFog", size: 36, effect, align, color: "c02040", bg: "f0e0a0", height: 200 };
      const movie = await checkRendererAgainstPlayer(player, options, `lines-${effect}`, t);
      // At rest the text stands on two rows.
      assert.equal(rows(settledFrame(movie)), 2);
    });
  }
});
