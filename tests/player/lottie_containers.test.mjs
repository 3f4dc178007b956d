// Lottie's containers in clients not ours: the Telegram sticker gunzipped, checked by the
// community's schema checker and drawn by lottie-web; the dotLottie archive opened by the
// dotLottie project's own library. Each holds the plain Lottie export of the same build (the
// sticker with its background as a shape layer).
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { DotLottieV1, getManifest } from "@dotlottie/dotlottie-js";
import { makeExports } from "./lib/program.mjs";
import { checkLottieFrames, checkLottieSchema, launchBrowser } from "./lib/vector_clients.mjs";

// Within Telegram's rules: 512 x 512, 60 frames a second, 2 s and a hold of half a second.
const STICKER = { text: "Hi!", width: 512, height: 512, size: 96, fps: 60, duration: 2, hold: 0.5, bg: "336699", color: "ffcc00" };

// Every value anywhere in a document, with the key that holds it.
function* members(value, key = "") {
  yield [key, value];
  if (value && typeof value === "object") {
    for (const [k, v] of Object.entries(value)) yield* members(v, k);
  }
}

describe("Lottie's containers in their own readers", () => {
  let browser;
  before(async () => {
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
  });

  it("Telegram sticker: gunzipped, it is the Lottie export marked as a sticker, keeps Telegram's rules, and lottie-web draws the renderer's frames", async (t) => {
    const { files: [sticker, plain], frames } = makeExports(STICKER, ["sticker.tgs", "sticker.json"]);
    const text = zlib.gunzipSync(fs.readFileSync(sticker));
    const animation = JSON.parse(text);
    const { tgs, ...rest } = animation;
    assert.equal(tgs, 1);
    // The Lottie export but for its background, a rectangle where Telegram takes no solid.
    const json = JSON.parse(fs.readFileSync(plain, "utf8"));
    const background = rest.layers.pop();
    assert.equal(json.layers.pop().ty, 1);
    assert.deepEqual(rest, json);
    assert.equal(background.ty, 4);
    assert.deepEqual(background.shapes.map((shape) => shape.ty), ["rc", "fl"]);
    assert.deepEqual([animation.w, animation.h], [512, 512]);
    assert.ok(animation.fr <= 60, `${animation.fr} frames a second`);
    assert.equal((animation.op - animation.ip) / animation.fr, 2.5, "2 s and the hold");
    const layers = [...animation.layers, ...animation.assets.flatMap((asset) => asset.layers ?? [])];
    assert.ok(layers.some((layer) => layer.ty === 4), "the glyphs are shape layers");
    assert.ok(layers.every((layer) => layer.ty !== 5 && layer.ty !== 1 && !layer.masksProperties && !layer.hasMask && !layer.ddd));
    assert.deepEqual([...members(animation)].filter(([key, value]) => key === "x" && typeof value === "string"), [], "no expression");

    const gunzipped = path.join(path.dirname(sticker), "gunzipped.json");
    fs.writeFileSync(gunzipped, text);
    checkLottieSchema(gunzipped);
    const worst = await checkLottieFrames(browser, gunzipped, frames);
    t.diagnostic(`lottie-web, sticker: lowest PSNR ${worst.toFixed(1)} dB; ${fs.statSync(sticker).size} bytes`);
  });

  it("dotLottie: the library reads its manifest and finds the Lottie export under the file's name made safe", async () => {
    for (const loop of [true, false]) {
      const options = { text: "Dot", effect: "Wave", ...(loop ? {} : { "no-loop": true }) };
      const { files: [archive, plain] } = makeExports(options, ["my clip.lottie", "my clip.json"]);
      const bytes = new Uint8Array(fs.readFileSync(archive));
      assert.deepEqual(await getManifest(bytes), { version: "1", generator: "Velloran Quernel", animations: [{ id: "my_clip", loop }] });
      const dotLottie = await new DotLottieV1().fromArrayBuffer(bytes.buffer);
      assert.deepEqual(dotLottie.animations.map((animation) => animation.id), ["my_clip"]);
      const animation = await dotLottie.getAnimation("my_clip");
      assert.equal(animation.loop, loop);
      assert.deepEqual(await animation.toJSON(), JSON.parse(fs.readFileSync(plain, "utf8")));
    }
  });
});
