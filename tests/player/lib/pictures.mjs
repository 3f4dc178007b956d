// Comparing pictures pixel by pixel: the program's own frames against what a browser or a
// Lottie player draws.
import fs from "node:fs";
import { PNG } from "pngjs";

/** A PNG (a file path or its bytes) as { width, height, data } with RGBA bytes. */
export function readPng(source) {
  return PNG.sync.read(typeof source === "string" ? fs.readFileSync(source) : source);
}

function sameSize(a, b) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`pictures differ in size: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
}

/** The mean absolute difference per colour channel (alpha left out), in levels 0..255. */
export function meanDifference(a, b) {
  sameSize(a, b);
  let sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; c++) sum += Math.abs(a.data[i + c] - b.data[i + c]);
  }
  return sum / ((a.data.length / 4) * 3);
}

/** The peak signal-to-noise ratio of the colour channels, in decibels (Infinity if equal). */
export function psnr(a, b) {
  sameSize(a, b);
  let sum = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; c++) sum += (a.data[i + c] - b.data[i + c]) ** 2;
  }
  const mse = sum / ((a.data.length / 4) * 3);
  return mse === 0 ? Infinity : 10 * Math.log10((255 * 255) / mse);
}
