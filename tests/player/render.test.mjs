// The program's movies in a real player: Ruffle in headless Chromium, frame by frame.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { makeMovie, EFFECTS } from "./lib/program.mjs";
import { readMovie } from "./lib/swf_check.mjs";
import { startPlayer, rgb, distance, boundingBox } from "./lib/player.mjs";

const BG = rgb("336699");
const RED = rgb("ff0000");
const WHITE = rgb("ffffff");

// "HH" in large red letters: wide solid stems, one glyph shown twice.
const HH = { text: "HH", size: 48, color: "ff0000", bg: "336699" };

// Columns holding ink, split into runs separated by background.
function inkRuns(ink) {
  const columns = [...new Set(ink.map((q) => q.x))].sort((a, b) => a - b);
  const runs = [];
  for (const x of columns) {
    if (runs.length && x === runs.at(-1).right + 1) runs.at(-1).right = x;
    else runs.push({ left: x, right: x });
  }
  return runs;
}

// Whether a colour lies on the blend between background and text colour (edge pixels).
function onBlend(p, bg, fg, tolerance) {
  let best = Infinity;
  for (let t = 0; t <= 1; t += 1 / 255) {
    const blend = bg.map((b, i) => b + t * (fg[i] - b));
    best = Math.min(best, distance(p, blend));
  }
  return best <= tolerance;
}

describe("movies in the player", () => {
  let player;
  before(async () => {
    player = await startPlayer();
  });
  after(async () => {
    await player?.close();
  });

  async function view(file) {
    const v = await player.load(file);
    const header = readMovie(file);
    const seen = [v.metadata.width, v.metadata.height, v.metadata.frameRate, v.metadata.numFrames];
    assert.deepEqual(seen, [header.width, header.height, header.frameRate, header.frameCount], "the player reads the header");
    return v;
  }

  it("shows the background colour and the text in its colour, centred", async () => {
    const v = await view(makeMovie({ ...HH, effect: "Explode" }));
    const picture = await v.pictureOf(0);
    for (const [x, y] of [[0, 0], [299, 0], [0, 149], [299, 149], [150, 5]]) {
      assert.deepEqual(picture.at(x, y), BG, `background at ${x},${y}`);
    }
    const ink = picture.inkAgainst(BG);
    const solid = ink.filter((q) => distance(q.p, RED) <= 2);
    assert.ok(solid.length >= 300, `${solid.length} pixels in the text colour`);
    const stray = ink.filter((q) => !onBlend(q.p, BG, RED, 12));
    assert.deepEqual(stray.slice(0, 5), [], "ink is text colour blended into background");

    const box = boundingBox(ink);
    const middle = (box.left + box.right) / 2;
    assert.ok(Math.abs(middle - 150) <= 3, `text centred: ink from x ${box.left} to ${box.right}`);
    assert.ok(box.left >= 60 && box.right <= 240, "far left and right edges hold no text");
    assert.ok(box.top >= 30 && box.bottom <= 120, `text within the middle band: y ${box.top}..${box.bottom}`);
    // 48 points is 64 pixels per em: a capital H stands some 45 pixels tall.
    assert.ok(box.bottom - box.top >= 40 && box.bottom - box.top <= 52, `cap height ${box.bottom - box.top}`);

    // Both letters are the same glyph: the same pixels, side by side.
    const runs = inkRuns(ink);
    assert.equal(runs.length, 2, `two letters: ${JSON.stringify(runs)}`);
    const [a, b] = runs;
    assert.equal(a.right - a.left, b.right - b.left, "equal widths");
    for (let y = box.top; y <= box.bottom; y++) {
      for (let dx = 0; dx <= a.right - a.left; dx++) {
        assert.deepEqual(picture.at(a.left + dx, y), picture.at(b.left + dx, y), `pixel ${dx},${y}`);
      }
    }
    assert.deepEqual(await v.problems(), []);
    await v.close();
  });

  it("Explode: 12 still frames, then the letters fly out and fade", async () => {
    const v = await view(makeMovie({ ...HH, bg: "ffffff", effect: "Explode", width: 800, height: 600 }));
    const rest = await v.pictureOf(0);
    const restInk = rest.inkAgainst(WHITE);
    const strongest = (picture) => Math.max(...picture.inkAgainst(WHITE).map((q) => distance(q.p, WHITE)));
    assert.equal(strongest(rest), 255);

    const still = await v.pictureOf(11);
    assert.ok(Buffer.compare(still.data, rest.data) === 0, "frame 11 shows the text at rest");

    // Step 35 of the flight: alpha multiply about 77/255, each letter 36 steps out.
    const late = await v.pictureOf(12 + 35);
    const lateInk = late.inkAgainst(WHITE);
    assert.ok(lateInk.length >= 100, "the letters are still on stage");
    const level = strongest(late);
    assert.ok(level >= 65 && level <= 90, `faded ink ${level} of 255`);
    const restSet = new Set(restInk.map((q) => `${q.x},${q.y}`));
    const overlap = lateInk.filter((q) => restSet.has(`${q.x},${q.y}`)).length;
    assert.ok(overlap < lateInk.length / 2, "the letters have left their places");

    const last = await v.pictureOf(61);
    assert.ok(strongest(last) <= 8, "all but gone in the last frame");
    assert.deepEqual(await v.problems(), []);
    await v.close();
  });

  it("Typewriter: letters appear one by one and stay", async () => {
    const v = await view(makeMovie({ text: "Your Text", effect: "Typewriter", color: "ff0000" }));
    const rights = [];
    for (let n = 0; n < 45; n++) {
      const box = boundingBox((await v.pictureOf(n)).inkAgainst(WHITE));
      assert.ok(box, `ink in frame ${n}`);
      rights.push(box.right);
    }
    const grows = rights.flatMap((r, n) => (n > 0 && r !== rights[n - 1] ? [n] : []));
    // The space (frame 22) adds no ink.
    assert.deepEqual(grows, [6, 11, 17, 28, 33, 39, 44]);
    for (let n = 1; n < 45; n++) assert.ok(rights[n] >= rights[n - 1], `frame ${n} keeps what stood`);
    assert.deepEqual(await v.problems(), []);
    await v.close();
  });

  it("draws bold, italic, underlined and struck-out letters", async () => {
    const styles = {};
    for (const style of ["regular", "bold", "italic", "underline", "strikeout"]) {
      const flags = style === "regular" ? {} : { [style]: true };
      const v = await view(makeMovie({ ...HH, effect: "Typewriter", ...flags }));
      const ink = (await v.pictureOf(v.metadata.numFrames - 1)).inkAgainst(BG);
      styles[style] = { ink, box: boundingBox(ink), solid: ink.filter((q) => distance(q.p, RED) <= 2).length };
      assert.deepEqual(await v.problems(), []);
      await v.close();
    }
    const { regular, bold, italic, underline, strikeout } = styles;
    assert.ok(bold.solid >= 1.2 * regular.solid, `bold stems: ${bold.solid} against ${regular.solid} pixels`);

    // Italic leans right: the first letter's top row starts further right than its bottom row.
    const leftmost = (ink, y) => Math.min(...ink.filter((q) => q.y === y).map((q) => q.x));
    const slant = leftmost(italic.ink, italic.box.top + 2) - leftmost(italic.ink, italic.box.bottom - 2);
    assert.ok(slant >= 5, `italic slant ${slant} pixels`);
    const upright = leftmost(regular.ink, regular.box.top + 2) - leftmost(regular.ink, regular.box.bottom - 2);
    assert.ok(Math.abs(upright) <= 1, `regular stands upright: ${upright}`);

    // Underline: a bar below the letters, running under both.
    assert.ok(underline.box.bottom > regular.box.bottom, "something below the letters");
    const rows = new Map();
    for (const q of underline.ink) if (q.y > regular.box.bottom) rows.set(q.y, (rows.get(q.y) ?? 0) + 1);
    const widest = Math.max(...rows.values());
    const span = regular.box.right - regular.box.left;
    assert.ok(widest >= 0.9 * span, `bar of ${widest} pixels under letters ${span} pixels wide`);

    // Strike-out: a bar through the letters, unbroken from the first to the last, in the middle
    // of their height; nothing above or below them. The H's own crossbars leave gaps.
    const widestRow = (ink, top, bottom) => {
      const counts = new Map();
      for (const q of ink) if (q.y >= top && q.y <= bottom) counts.set(q.y, (counts.get(q.y) ?? 0) + 1);
      return [...counts.entries()].reduce((best, row) => (row[1] > best[1] ? row : best), [0, 0]);
    };
    const [barRow, barWidth] = widestRow(strikeout.ink, regular.box.top, regular.box.bottom);
    const [, crossbarWidth] = widestRow(regular.ink, regular.box.top, regular.box.bottom);
    assert.ok(barWidth >= span - 2, `bar of ${barWidth} pixels through letters ${span} pixels wide`);
    assert.ok(barWidth >= crossbarWidth + 8, `the bar (${barWidth}) spans the gaps the crossbars (${crossbarWidth}) leave`);
    const height = regular.box.bottom - regular.box.top;
    assert.ok(barRow > regular.box.top + height / 4 && barRow < regular.box.bottom - height / 4, `bar at row ${barRow} of ${regular.box.top}..${regular.box.bottom}`);
    assert.deepEqual([strikeout.box.top, strikeout.box.bottom], [regular.box.top, regular.box.bottom]);
  });

  describe("every effect plays to its last frame", () => {
    let restPicture;
    before(async () => {
      const v = await view(makeMovie({ ...HH, effect: "Explode" }));
      restPicture = await v.pictureOf(0);
      await v.close();
    });

    // How the last frame relates to the text at rest: the same pixels, all but the same
    // (the waves end at alpha 252 of 255), or faded away.
    const ends = {
      Explode: "faded",
      Assemble: "rest",
      Roller: "rest",
      Typewriter: "rest",
      Randomizer: "rest",
      Wave: "nearly",
      "Wave Two": "rest",
      "Wave Three": "nearly",
    };
    for (const effect of EFFECTS) {
      it(`${effect} ends ${ends[effect] === "faded" ? "faded out" : "with the text at rest"}`, async () => {
        const file = makeMovie({ ...HH, effect });
        const v = await view(file);
        const last = await v.pictureOf(readMovie(file).frameCount - 1);
        let worst = 0;
        for (let y = 0; y < last.height; y++) {
          for (let x = 0; x < last.width; x++) worst = Math.max(worst, distance(last.at(x, y), restPicture.at(x, y)));
        }
        if (ends[effect] === "rest") assert.equal(worst, 0, "identical to the text at rest");
        if (ends[effect] === "nearly") assert.ok(worst >= 1 && worst <= 4, `within 4 of the text at rest: ${worst}`);
        if (ends[effect] === "faded") {
          const ink = last.inkAgainst(BG, 8);
          assert.deepEqual(ink.slice(0, 3), [], "nothing left to see");
        }
        assert.deepEqual(await v.problems(), []);
        await v.close();
      });
    }
  });

  describe("bad sizes and frame rates load and play", () => {
    const cases = [
      { width: 0 },
      { height: 0 },
      { width: 2147483647 },
      { fps: 0 },
      { fps: -3 },
      { fps: 200 },
      { fps: 1000 },
    ];
    for (const args of cases) {
      it(JSON.stringify(args), async () => {
        const file = makeMovie({ text: "Hi", effect: "Wave", ...args });
        const v = await view(file);
        await v.pictureOf(readMovie(file).frameCount - 1);
        assert.deepEqual(await v.problems(), []);
        await v.close();
      });
    }
  });
});
