// Texts beyond the code page in the player: Cyrillic, Chinese and Arabic movies play, their
// last frames match our renderer's, Arabic reads right to left with its letters joined, and
// Hebrew types in from its right end.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { PNG } from "pngjs";
import { makeMovie, makeMovieAndFrames } from "./lib/program.mjs";
import { readMovie } from "./lib/swf_check.mjs";
import { startPlayer, Picture, rgb, boundingBox } from "./lib/player.mjs";
import { difference, agree } from "./lib/compare.mjs";

const WHITE = rgb("ffffff");
const LARGE = { size: 48, width: 500, height: 120, color: "202020", effect: "Typewriter" };

// Columns holding ink, as runs of columns that at most a hairline (two columns) parts: where
// two joined glyphs meet, the antialiasing may leave one faint column.
function inkRuns(ink) {
  const columns = [...new Set(ink.map((q) => q.x))].sort((a, b) => a - b);
  const runs = [];
  for (const x of columns) {
    if (runs.length && x <= runs.at(-1).right + 3) runs.at(-1).right = x;
    else runs.push({ left: x, right: x });
  }
  return runs;
}

describe("texts of other scripts in the player", () => {
  let player;
  before(async () => {
    player = await startPlayer();
  });
  after(async () => {
    await player?.close();
  });

  async function lastFrame(file) {
    const v = await player.load(file);
    const picture = await v.pictureOf(readMovie(file).frameCount - 1);
    assert.deepEqual(await v.problems(), []);
    await v.close();
    return picture;
  }

  for (const text of ["Привет, мир", "你好，世界", "مرحبا بالعالم"]) {
    it(`"${text}" plays, and its last frame is our renderer's`, async () => {
      const { file, frames } = makeMovieAndFrames({ ...LARGE, text });
      const theirs = await lastFrame(file);
      const ink = theirs.inkAgainst(WHITE);
      assert.ok(ink.length >= 500, `${ink.length} pixels of ink: the letters are drawn`);
      const ours = new Picture(PNG.sync.read(fs.readFileSync(frames.at(-1))));
      const d = difference(ours, theirs);
      assert.ok(agree(d), `mean ${d.mean.toFixed(2)}, ${(100 * d.within).toFixed(2)} % within, worst ${JSON.stringify(d.worst)}`);
    });
  }

  it("Arabic reads right to left: the first word stands on the right", async () => {
    const line = (await lastFrame(makeMovie({ ...LARGE, text: "مرحبا بالعالم" }))).inkAgainst(WHITE);
    const first = (await lastFrame(makeMovie({ ...LARGE, text: "مرحبا" }))).inkAgainst(WHITE);
    const second = (await lastFrame(makeMovie({ ...LARGE, text: "بالعالم" }))).inkAgainst(WHITE);
    const box = boundingBox(line);
    const inLine = new Set(line.map((q) => `${q.x},${q.y}`));
    // The share of a word's ink found in the line once the word is moved by dx.
    const found = (word, dx) => word.filter((q) => inLine.has(`${q.x + dx},${q.y}`)).length / word.length;
    const atRight = found(first, box.right - boundingBox(first).right);
    const atLeft = found(second, box.left - boundingBox(second).left);
    assert.ok(atRight >= 0.95, `${(100 * atRight).toFixed(1)} % of the first word at the right end`);
    assert.ok(atLeft >= 0.95, `${(100 * atLeft).toFixed(1)} % of the second word at the left end`);
  });

  it("Hebrew types in as it is read: halfway, the first word stands at the right end alone", async () => {
    const { file, frames } = makeMovieAndFrames({ ...LARGE, text: "שלום עולם" });
    const v = await player.load(file);
    const count = readMovie(file).frameCount;
    const middle = Math.floor(count / 2);
    const theirs = await v.pictureOf(middle);
    const line = boundingBox((await v.pictureOf(count - 1)).inkAgainst(WHITE));
    assert.deepEqual(await v.problems(), []);
    await v.close();
    const ours = new Picture(PNG.sync.read(fs.readFileSync(frames[middle])));
    const d = difference(ours, theirs);
    assert.ok(agree(d), `mean ${d.mean.toFixed(2)}, ${(100 * d.within).toFixed(2)} % within, worst ${JSON.stringify(d.worst)}`);
    // שלום, read first, stands on the right; עולם, on the left, has not come in yet.
    const shown = boundingBox(theirs.inkAgainst(WHITE));
    assert.ok(shown, "something has come in");
    assert.ok(Math.abs(shown.right - line.right) <= 2, `ink ends at ${shown.right}, the line at ${line.right}`);
    const half = (line.left + line.right) / 2;
    assert.ok(shown.left > half, `ink from ${shown.left}: the left half (${line.left}..${half}) is empty`);
  });

  it("Arabic letters are joined: one stroke, unless a non-joiner keeps them apart", async () => {
    const joined = (await lastFrame(makeMovie({ ...LARGE, text: "بببب" }))).inkAgainst(WHITE);
    const apart = (await lastFrame(makeMovie({ ...LARGE, text: "ب\u200cب\u200cب\u200cب" }))).inkAgainst(WHITE);
    // The dots under the letters aside (the lowest rows), the letters' body is one run of
    // columns when joined and four when standing alone.
    const body = (ink) => {
      const box = boundingBox(ink);
      return ink.filter((q) => q.y <= box.top + (box.bottom - box.top) * 0.6);
    };
    assert.equal(inkRuns(body(joined)).length, 1, JSON.stringify(inkRuns(body(joined))));
    assert.equal(inkRuns(body(apart)).length, 4, JSON.stringify(inkRuns(body(apart))));
  });
});
