// Every effect's movie, read by an independent parser: header, frames, tags and the
// display list they build.
import { describe, it } from "node:test";
import assert from "node:assert/strict";
import { makeMovie, EFFECTS } from "./lib/program.mjs";
import { readMovie, TagType } from "./lib/swf_check.mjs";

// Frames of each effect for the default text "Your Text" (9 characters, 50 effect frames):
// the last action's frame plus the closing frame, plus Explode's 12 still frames at the
// start and Assemble's resting frame at the end.
const YOUR_TEXT_FRAMES = {
  Explode: 12 + 49 + 1,
  Assemble: 49 + 1 + 1,
  Roller: 49 + 1,
  Typewriter: 44 + 1,
  Randomizer: 51 + 1,
  Wave: 16 + 1,
  "Wave Two": 14 + 1,
  "Wave Three": 16 + 1,
};

// With no text there is no action: only the driver's own frames remain.
const EMPTY_TEXT_FRAMES = { Explode: 13, Assemble: 2 };

function sound(file) {
  const movie = readMovie(file);
  assert.deepEqual(movie.problems, [], `problems in ${file}`);
  return movie;
}

const count = (movie, type) => movie.tags.filter((t) => t.type === type).length;

describe("every effect's movie parses", () => {
  for (const effect of EFFECTS) {
    it(`${effect}: "Your Text" gives ${YOUR_TEXT_FRAMES[effect]} frames, one shape per distinct glyph`, () => {
      const movie = sound(makeMovie({ text: "Your Text", effect }));
      assert.equal(movie.compressed, true, "zlib-compressed");
      assert.deepEqual([movie.xMin, movie.yMin, movie.width, movie.height], [0, 0, 300, 150]);
      assert.equal(movie.frameRate, 25);
      assert.equal(movie.frameCount, YOUR_TEXT_FRAMES[effect]);
      assert.equal(count(movie, TagType.ShowFrame), movie.frameCount);
      // Y o u r T e x t: the space has no outline and costs nothing.
      assert.equal(movie.shapes.length, 8);
      assert.ok(count(movie, TagType.PlaceObject) >= 8, "every visible character is placed");
      assert.equal(count(movie, TagType.SetBackgroundColor), 1);
    });

    const emptyFrames = EMPTY_TEXT_FRAMES[effect] ?? 1;
    it(`${effect}: an empty text gives ${emptyFrames} frame(s) and no shape`, () => {
      const movie = sound(makeMovie({ text: "", effect }));
      assert.equal(movie.frameCount, emptyFrames);
      assert.equal(count(movie, TagType.ShowFrame), emptyFrames);
      assert.equal(movie.shapes.length, 0);
      assert.equal(count(movie, TagType.PlaceObject), 0);
    });
  }
});

describe("header and tags follow the settings", () => {
  it("size, frame rate and background colour", () => {
    const movie = sound(
      makeMovie({ text: "Hi", effect: "Typewriter", width: 640, height: 480, fps: 12, bg: "336699" }),
    );
    assert.deepEqual([movie.width, movie.height, movie.frameRate], [640, 480, 12]);
    const bg = movie.tags.find((t) => t.type === TagType.SetBackgroundColor);
    assert.deepEqual({ ...bg.color }, { r: 0x33, g: 0x66, b: 0x99 });
  });

  it("repeated glyphs share one shape; each character still has its own place", () => {
    const movie = sound(makeMovie({ text: "HHH", effect: "Typewriter" }));
    assert.equal(movie.shapes.length, 1);
    const last = movie.frames.at(-1);
    assert.equal(last.size, 3, "three characters on stage");
    const xs = [...last.values()].map((s) => s.matrix.translateX).sort((a, b) => a - b);
    assert.ok(xs[0] < xs[1] && xs[1] < xs[2], `distinct places ${xs}`);
  });
});

describe("the display list over time", () => {
  it("Typewriter: characters appear one by one at frames 0, 6, 11, 17, (22: the space), 28, 33, 39, 44", () => {
    const movie = sound(makeMovie({ text: "Your Text", effect: "Typewriter" }));
    const firstSeen = new Map();
    movie.frames.forEach((frame, n) => {
      for (const depth of frame.keys()) if (!firstSeen.has(depth)) firstSeen.set(depth, n);
    });
    const appearances = [...firstSeen.values()].filter((n) => n !== 22).sort((a, b) => a - b);
    assert.deepEqual(appearances, [0, 6, 11, 17, 28, 33, 39, 44]);
    // Once placed, a character stays in every later frame.
    for (const [depth, n] of firstSeen) {
      for (let f = n; f < movie.frameCount; f++) assert.ok(movie.frames[f].has(depth), `depth ${depth} frame ${f}`);
    }
  });

  it("Explode: 12 still frames, then every character moves each frame and fades", () => {
    const movie = sound(makeMovie({ text: "HH", effect: "Explode" }));
    assert.equal(movie.frameCount, 62);
    const states = (n) => JSON.stringify([...movie.frames[n]]);
    for (let n = 1; n < 12; n++) assert.equal(states(n), states(0), `frame ${n} equals frame 0`);
    let previousAlpha = Infinity;
    for (let n = 12; n < 61; n++) {
      for (const [depth, state] of movie.frames[n]) {
        const before = movie.frames[n - 1].get(depth);
        const moved =
          state.matrix.translateX !== before.matrix.translateX || state.matrix.translateY !== before.matrix.translateY;
        assert.ok(moved, `depth ${depth} moves in frame ${n}`);
        assert.ok(state.colour.alphaMult <= previousAlpha + 1e-9, `alpha falls in frame ${n}`);
      }
      previousAlpha = Math.min(...[...movie.frames[n].values()].map((s) => s.colour.alphaMult));
    }
    const alphas = (n) => [...movie.frames[n].values()].map((s) => s.colour.alphaMult);
    for (const a of alphas(12)) assert.equal(a, 1, "full alpha in the first moving frame");
    for (const a of alphas(61)) assert.ok(a > 0 && a < 0.03, `alpha ${a} nearly gone in the last frame`);
  });
});

describe("bad sizes and frame rates still give a sound movie", () => {
  // What the writer brings each value to: the nearest the SWF header can hold. Players
  // read the 8.8 frame rate as signed (Ruffle shows 255 255/256 as -1/256), so the fastest
  // rate a movie can ask for is 127 255/256.
  const cases = [
    { args: { width: 0 }, width: 1 },
    { args: { width: -5 }, width: 1 },
    { args: { height: 0 }, height: 1 },
    { args: { width: 5000 }, width: 5000 },
    { args: { width: 2147483647 }, width: 53687091 },
    { args: { height: 2147483647 }, height: 53687091 },
    { args: { fps: 0 }, frameRate: 1 / 256 },
    { args: { fps: -3 }, frameRate: 1 / 256 },
    { args: { fps: 31 }, frameRate: 31 },
    { args: { fps: 127 }, frameRate: 127 },
    { args: { fps: 128 }, frameRate: 127 + 255 / 256 },
    { args: { fps: 1000 }, frameRate: 127 + 255 / 256 },
  ];
  for (const { args, ...expected } of cases) {
    it(`${JSON.stringify(args)} gives ${JSON.stringify(expected)}`, () => {
      const movie = sound(makeMovie({ text: "Hi", effect: "Wave", ...args }));
      for (const [key, value] of Object.entries(expected)) assert.equal(movie[key], value, key);
      assert.equal(movie.frameCount, 10);
    });
  }
});
