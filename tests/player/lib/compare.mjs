// How far two pictures of the same size are apart: our renderer's frames against the player's.
import assert from "node:assert/strict";

export const MEAN_LEVELS = 2; // at most, per channel, over the whole picture
export const EDGE_LEVELS = 24; // what 99 % of the pixels stay within on every channel
export const EDGE_SHARE = 0.99;
// An outline or a shadow gives every glyph two or three edges where plain text has one, each
// between colours far apart, where the two antialiasings differ most.
export const STYLED_EDGE_SHARE = 0.975;

/** The mean difference per channel, the share of pixels within EDGE_LEVELS, the worst pixel. */
export function difference(ours, theirs) {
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

/** Whether two pictures agree as our renderer and the player must. */
export function agree(d, edgeShare = EDGE_SHARE) {
  return d.mean <= MEAN_LEVELS && d.within >= edgeShare;
}
