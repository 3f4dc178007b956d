// The harness itself: stepping the player shows exactly the frame asked for, the same
// pixels on every load. A hand-made movie (a square moving 10 pixels a frame) proves it
// without the program.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createHash } from "node:crypto";
import { startPlayer, rgb, distance, boundingBox } from "./lib/player.mjs";
import { movingSquareSwf } from "./lib/tiny_swf.mjs";
import { readMovie } from "./lib/swf_check.mjs";

const BG = rgb("336699");
const FG = rgb("ff0000");
const SQUARE = { width: 200, height: 100, fps: 12, frames: 8, bg: BG, fg: FG, side: 10, step: 20 };

describe("movie checks", () => {
  const cases = [
    { flaw: undefined, problem: null },
    { flaw: "padded shape", problem: /tag code 2 .*1 of \d+ bytes left unread/ },
    { flaw: "idle move", problem: /changes nothing at depth 1/ },
    { flaw: "frame count", problem: /declares 9 frames, the movie shows 8/ },
  ];
  for (const { flaw, problem } of cases) {
    it(`${flaw ?? "a sound movie"}: ${problem ?? "no problem"}`, () => {
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vq-check-"));
      const file = path.join(dir, "square.swf");
      fs.writeFileSync(file, movingSquareSwf({ ...SQUARE, flaw }));
      const movie = readMovie(file);
      fs.rmSync(dir, { recursive: true, force: true });
      if (problem === null) {
        assert.deepEqual(movie.problems, []);
        assert.deepEqual([movie.width, movie.height, movie.frameRate, movie.frameCount], [200, 100, 12, 8]);
      } else {
        assert.equal(movie.problems.length, 1, movie.problems.join("; "));
        assert.match(movie.problems[0], problem);
      }
    });
  }
});

describe("player harness", () => {
  let player;
  let file;
  before(async () => {
    player = await startPlayer();
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vq-harness-"));
    file = path.join(dir, "square.swf");
    fs.writeFileSync(
      file,
      movingSquareSwf(SQUARE),
    );
  });
  after(async () => {
    await player?.close();
    if (file) fs.rmSync(path.dirname(file), { recursive: true, force: true });
  });

  it("shows frame n with the square at 20 n pixels, on every frame, for each movie in turn", async () => {
    for (let turn = 0; turn < 2; turn++) {
      const view = await player.load(file);
      assert.equal(view.metadata.numFrames, 8);
      for (let n = 0; n < 8; n++) {
        const picture = await view.pictureOf(n);
        const box = boundingBox(picture.inkAgainst(BG));
        assert.deepEqual(box, { left: 20 * n, right: 20 * n + 9, top: 0, bottom: 9 }, `turn ${turn} frame ${n}`);
        assert.ok(distance(picture.at(20 * n + 5, 5), FG) <= 1, `frame ${n} square colour`);
        assert.ok(distance(picture.at(199, 99), BG) <= 1, `frame ${n} background`);
      }
      assert.deepEqual(await view.problems(), []);
      await view.close();
    }
  });

  it("renders a frame byte-identical in fresh pages and in the shared one", async () => {
    const digests = [];
    for (const freshPage of [true, true, false]) {
      const view = await player.load(file, { freshPage });
      const picture = await view.pictureOf(5);
      digests.push(createHash("sha256").update(picture.data).digest("hex"));
      await view.close();
    }
    assert.equal(new Set(digests).size, 1, digests.join(" "));
  });

  it("reports a movie the player rejects, with the player's message", async () => {
    const broken = path.join(path.dirname(file), "broken.swf");
    const bytes = fs.readFileSync(file);
    bytes.write("XWS", 0, "latin1");
    fs.writeFileSync(broken, bytes);
    await assert.rejects(player.load(broken, { freshPage: true }), /could not load the movie: .*not a valid SWF/i);
  });
});
