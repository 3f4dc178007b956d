// One build drawn by the program's own renderer (`make --frames`) and played by the player:
// its first, middle and last frames must look the same. Edges may differ a little (each
// antialiases in its own way), nothing else.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { PNG } from "pngjs";
import { makeMovieAndFrames } from "./program.mjs";
import { readMovie } from "./swf_check.mjs";
import { Picture } from "./player.mjs";
import { difference, agree, EDGE_LEVELS, EDGE_SHARE } from "./compare.mjs";

// Where a disagreement's pictures are kept, to be looked at.
const keep = fs.mkdtempSync(path.join(os.tmpdir(), "vq-renderer-vs-player-"));
let disagreed = false;
process.on("exit", () => {
  if (!disagreed) fs.rmSync(keep, { recursive: true, force: true });
});

/**
 * Builds the movie `options` describe (make's options by name), plays it in `player` and
 * compares frames with the renderer's; `name` names the pictures of a disagreement, `t` is
 * the test, for its diagnostics; `edgeShare` the share of pixels that must stay within
 * EDGE_LEVELS. Returns the movie as the parser reads it.
 */
export async function checkRendererAgainstPlayer(player, options, name, t, edgeShare = EDGE_SHARE) {
  const { file, frames } = makeMovieAndFrames(options);
  const movie = readMovie(file);
  const { frameCount } = movie;
  assert.equal(frames.length, frameCount, "one picture per frame");
  const v = await player.load(file);
  for (const n of [0, Math.floor(frameCount / 2), frameCount - 1]) {
    const theirs = await v.pictureOf(n);
    const ours = new Picture(PNG.sync.read(fs.readFileSync(frames[n])));
    const d = difference(ours, theirs);
    if (!agree(d, edgeShare)) {
      disagreed = true;
      fs.copyFileSync(frames[n], path.join(keep, `${name}-frame${n + 1}-ours.png`));
      fs.writeFileSync(path.join(keep, `${name}-frame${n + 1}-player.png`), PNG.sync.write(theirs));
    }
    t.diagnostic(`frame ${n + 1}: mean ${d.mean.toFixed(3)}, ${(100 * d.within).toFixed(2)} % within ${EDGE_LEVELS}`);
    const where = `frame ${n + 1}: mean ${d.mean.toFixed(2)}, ${(100 * d.within).toFixed(2)} % within ` +
      `${EDGE_LEVELS}, worst ${JSON.stringify(d.worst)} (pictures in ${keep})`;
    assert.ok(agree(d, edgeShare), where);
  }
  assert.deepEqual(await v.problems(), []);
  await v.close();
  return movie;
}
