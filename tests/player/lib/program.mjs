// Runs the real program, `velloran-quernel make`, to write the movies under test.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

let workDir = null;
let count = 0;

/** The built velloran-quernel that the tests run. */
export function programPath() {
  const bin = process.env.VQ_BIN;
  if (!bin) {
    throw new Error(
      "VQ_BIN is not set: run these tests with ctest, or set VQ_BIN to the built velloran-quernel",
    );
  }
  if (!fs.existsSync(bin)) throw new Error(`VQ_BIN names no file: ${bin}`);
  return bin;
}

function scratch() {
  if (!workDir) {
    workDir = fs.mkdtempSync(path.join(os.tmpdir(), "vq-player-make-"));
    process.on("exit", () => fs.rmSync(workDir, { recursive: true, force: true }));
  }
  return workDir;
}

/**
 * Writes one movie with `velloran-quernel make` and returns its path. `options` maps long
 * option names to values (true for a flag): { text: "HH", effect: "Explode", size: 48 }.
 * The seed is fixed so that every run writes the same movie.
 */
export function makeMovie(options) {
  return runMake(options, () => []);
}

// Runs make into a new folder; `more(folder)` gives further arguments.
function runMake(options, more) {
  const dir = path.join(scratch(), `movie${++count}`);
  fs.mkdirSync(dir);
  const file = path.join(dir, "movie.swf");
  const args = ["make", "--seed", "1", "-o", file, ...more(dir)];
  for (const [name, value] of Object.entries(options)) {
    if (value === true) args.push(`--${name}`);
    else args.push(`--${name}`, String(value));
  }
  const run = spawnSync(programPath(), args, { encoding: "utf8", timeout: 60000 });
  if (run.error) throw run.error;
  if (run.status !== 0) {
    throw new Error(`velloran-quernel ${args.join(" ")} ended with ${run.status}: ${run.stderr.trim()}`);
  }
  if (!fs.existsSync(file)) throw new Error(`velloran-quernel ${args.join(" ")} wrote no movie`);
  return file;
}

/**
 * Writes one movie and draws its frames with the program's own renderer (`make --frames`).
 * Returns the movie's path and the path of each frame's picture, in order.
 */
export function makeMovieAndFrames(options) {
  const file = runMake(options, (dir) => ["--frames", path.join(dir, "frames")]);
  return { file, frames: framePictures(path.join(path.dirname(file), "frames")) };
}

/**
 * Writes one movie, its export `name` (a file name whose extension chooses the format, with
 * `make --export`) and its frames (`make --frames`), all of the same build. Returns the
 * export's path and the path of each frame's picture, in order.
 */
export function makeExport(options, name) {
  const { files, frames } = makeExports(options, [name]);
  return { file: files[0], frames };
}

/** makeExport with several exports of the one build: their paths in the order of `names`. */
export function makeExports(options, names) {
  let exported;
  const file = runMake(options, (dir) => {
    exported = names.map((name) => path.join(dir, name));
    return ["--frames", path.join(dir, "frames"), ...exported.flatMap((file) => ["--export", file])];
  });
  for (const [i, name] of names.entries()) {
    if (!fs.existsSync(exported[i])) throw new Error(`make wrote no ${name}`);
  }
  return { files: exported, frames: framePictures(path.join(path.dirname(file), "frames")) };
}

// The pictures make --frames wrote into a folder, in order, none missing.
function framePictures(folder) {
  const frames = fs.readdirSync(folder).filter((name) => /^frame-\d{5}\.png$/.test(name)).sort();
  frames.forEach((name, i) => {
    if (name !== `frame-${String(i + 1).padStart(5, "0")}.png`) throw new Error(`frame ${i + 1} is missing`);
  });
  return frames.map((name) => path.join(folder, name));
}

/** The effects as the program lists them. */
export const EFFECTS = [
  "Explode",
  "Assemble",
  "Roller",
  "Typewriter",
  "Randomizer",
  "Wave",
  "Wave Two",
  "Wave Three",
];
