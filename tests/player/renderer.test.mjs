// The program's own frame renderer (`make --frames`) against the player: the same build,
// frame for frame, must look the same. Edges may differ a little (each antialiases in its
// own way), nothing else.
import { after, before, describe, it } from "node:test";
import { EFFECTS } from "./lib/program.mjs";
import { startPlayer } from "./lib/player.mjs";
import { checkRendererAgainstPlayer } from "./lib/renderer_check.mjs";

// Two text colours, each on a background of another colour.
const COLOURS = [
  { color: "c02040", bg: "f0e0a0" },
  { color: "20e0f0", bg: "402060" },
];

describe("our renderer agrees with the player", () => {
  let player;
  before(async () => {
    player = await startPlayer();
  });
  after(async () => {
    await player?.close();
  });

  for (const effect of EFFECTS) {
    for (const colours of COLOURS) {
      it(`${effect}, text ${colours.color} on ${colours.bg}: first, middle and last frame`, async (t) => {
        const name = `${effect.replace(" ", "-")}-${colours.color}`;
        await checkRendererAgainstPlayer(player, { text: "Quick Fog", size: 36, effect, ...colours }, name, t);
      });
    }
  }
});
