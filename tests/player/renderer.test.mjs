// The program's own frame renderer (`make --frames`) against the player: the same build,
// frame for frame, must look the same. Edges may differ a little (each antialiases in its
// own way), nothing else.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { PNG } from "pngjs";
import { makeMovieAndFrames, EFFECTS } from "./lib/program.mjs";
import { readMovie } from "./lib/swf_check.mjs";
import { startPlayer, Picture } from "./lib/player.mjs";
import { difference, agree, EDGE_LEVELS } from "./lib/compare.mjs";

// Two text colours, each on a background of another colour.
const COLOURS = [
  { color: "c02040", bg: "f0e0a0" },
  { color: "20e0f0", bg: "402060" },
];

// Where a disagreement's pictures are kept, to be looked at.
const keep = fs.mkdtempSync(path.join(os.tmpdir(), "vq-renderer-vs-player-"));
let disagreed = false;
process.on("exit", () => {
  if (!disagreed) fs.rmSync(keep, { recursive: true, force: true });
});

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
        const { file, frames } = makeMovieAndFrames({ text: "Quick Fog", size: 36, effect, ...colours });
        const { frameCount } = readMovie(file);
        assert.equal(frames.length, frameCount, "one picture per frame");
        const v = await player.load(file);
        for (const n of [0, Math.floor(frameCount / 2), frameCount - 1]) {
          const theirs = await v.pictureOf(n);
          const ours = new Picture(PNG.sync.read(fs.readFileSync(frames[n])));
          const d = difference(ours, theirs);
          if (!agree(d)) {
            disagreed = true;
            const name = `${effect.replace(" ", "-")}-${colours.color}-frame${n + 1}`;
            fs.copyFileSync(frames[n], path.join(keep, `${name}-ours.png`));
            fs.writeFileSync(path.join(keep, `${name}-player.png`), PNG.sync.write(theirs));
          }
          t.diagnostic(`frame ${n + 1}: mean ${d.mean.toFixed(3)}, ${(100 * d.within).toFixed(2)} % within ${EDGE_LEVELS}`);
          const where = `frame ${n + 1}: mean ${d.mean.toFixed(2)}, ${(100 * d.within).toFixed(2)} % within ` +
            `${EDGE_LEVELS}, worst ${JSON.stringify(d.worst)} (pictures in ${keep})`;
          assert.ok(agree(d), where);
        }
        assert.deepEqual(await v.problems(), []);
        await v.close();
      });
    }
  }
});
