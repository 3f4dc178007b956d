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

const MEAN_LEVELS = 2; // at most, per channel, over the whole picture
const EDGE_LEVELS = 24; // what 99 % of the pixels stay within on every channel
const EDGE_SHARE = 0.99;

// Two text colours, each on a background of another colour.
const COLOURS = [
  { color: "c02040", bg: "f0e0a0" },
  { color: "20e0f0", bg: "402060" },
];

/** How far two pictures of the same size are apart, on the red, green and blue channels. */
function difference(ours, theirs) {
  assert.deepEqual([ours.width, ours.height], [theirs.width, theirs.height], "picture sizes");
  let sum = 0;
  let within = 0;
  let worst = { levels: -1 };
  for (let y = 0; y < ours.height; y++) {
    for (let x = 0; x < ours.width; x++) {
      const a = ours.at(x, y);
      const b = theirs.at(x, y);
      let largest = 0;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(a[c] - b[c]);
        sum += d;
        largest = Math.max(largest, d);
      }
      if (largest <= EDGE_LEVELS) within++;
      if (largest > worst.levels) worst = { levels: largest, x, y, ours: a, theirs: b };
    }
  }
  const pixels = ours.width * ours.height;
  return { mean: sum / (3 * pixels), within: within / pixels, worst };
}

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
          if (d.mean > MEAN_LEVELS || d.within < EDGE_SHARE) {
            disagreed = true;
            const name = `${effect.replace(" ", "-")}-${colours.color}-frame${n + 1}`;
            fs.copyFileSync(frames[n], path.join(keep, `${name}-ours.png`));
            fs.writeFileSync(path.join(keep, `${name}-player.png`), PNG.sync.write(theirs));
          }
          t.diagnostic(`frame ${n + 1}: mean ${d.mean.toFixed(3)}, ${(100 * d.within).toFixed(2)} % within ${EDGE_LEVELS}`);
          const where = `frame ${n + 1}: mean ${d.mean.toFixed(2)}, ${(100 * d.within).toFixed(2)} % within ` +
            `${EDGE_LEVELS}, worst ${JSON.stringify(d.worst)} (pictures in ${keep})`;
          assert.ok(d.mean <= MEAN_LEVELS, where);
          assert.ok(d.within >= EDGE_SHARE, where);
        }
        assert.deepEqual(await v.problems(), []);
        await v.close();
      });
    }
  }
});
