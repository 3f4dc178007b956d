// A hand-made SWF, independent of the program: a square that moves one step per frame.
// It lets the harness prove that stepping N frames shows exactly frame N.

class BitWriter {
  constructor() {
    this.bytes = [];
    this.acc = 0;
    this.used = 0;
  }
  bits(value, count) {
    for (let i = count - 1; i >= 0; i--) {
      this.acc = (this.acc << 1) | ((value >>> i) & 1);
      if (++this.used === 8) this.flush();
    }
  }
  flush() {
    if (this.used === 0) return;
    this.bytes.push((this.acc << (8 - this.used)) & 0xff);
    this.acc = 0;
    this.used = 0;
  }
  u8(v) {
    this.flush();
    this.bytes.push(v & 0xff);
  }
  u16(v) {
    this.u8(v);
    this.u8(v >> 8);
  }
  u32(v) {
    this.u16(v & 0xffff);
    this.u16(v >>> 16);
  }
  done() {
    this.flush();
    return Buffer.from(this.bytes);
  }
}

// Signed bit count needed for every value (at least 1).
function signedBits(...values) {
  let n = 1;
  for (const v of values) {
    while (v < -(2 ** (n - 1)) || v >= 2 ** (n - 1)) n++;
  }
  return n;
}

function rect(w, xMin, xMax, yMin, yMax) {
  const n = signedBits(xMin, xMax, yMin, yMax);
  w.bits(n, 5);
  for (const v of [xMin, xMax, yMin, yMax]) w.bits(v, n);
  w.flush();
}

function tag(code, body) {
  const w = new BitWriter();
  if (body.length < 63) {
    w.u16((code << 6) | body.length);
  } else {
    w.u16((code << 6) | 63);
    w.u32(body.length);
  }
  return Buffer.concat([w.done(), body]);
}

// A filled square of side `size` twips with its top-left corner at the origin.
function squareBody(id, size, [r, g, b]) {
  const w = new BitWriter();
  w.u16(id);
  rect(w, 0, size, 0, size);
  w.u8(1); // one solid fill
  w.u8(0x00);
  w.u8(r);
  w.u8(g);
  w.u8(b);
  w.u8(0); // no line styles
  w.bits(1, 4); // fill index bits
  w.bits(0, 4); // line index bits
  // Style change: fill0 = 1, no move (starts at 0,0).
  w.bits(0, 1);
  w.bits(0b00010, 5);
  w.bits(1, 1);
  const edges = [
    [size, 0],
    [0, size],
    [-size, 0],
    [0, -size],
  ];
  for (const [dx, dy] of edges) {
    const n = signedBits(dx, dy);
    w.bits(1, 1); // edge
    w.bits(1, 1); // straight
    w.bits(n - 2, 4);
    if (dx !== 0) {
      w.bits(0, 1);
      w.bits(0, 1); // horizontal
      w.bits(dx, n);
    } else {
      w.bits(0, 1);
      w.bits(1, 1); // vertical
      w.bits(dy, n);
    }
  }
  w.bits(0, 6); // end of shape
  return w.done();
}

function placeObject2(depth, id, tx, ty, move) {
  const w = new BitWriter();
  w.u8((id === undefined ? 0 : 0x02) | 0x04 | (move ? 0x01 : 0));
  w.u16(depth);
  if (id !== undefined) w.u16(id);
  // Matrix: translation only.
  w.bits(0, 1);
  w.bits(0, 1);
  const n = signedBits(tx, ty);
  w.bits(n, 5);
  w.bits(tx, n);
  w.bits(ty, n);
  return tag(26, w.done());
}

/**
 * An uncompressed movie of `frames` frames, `width` x `height` pixels, on background
 * `bg` [r, g, b]; a `side`-pixel square of colour `fg` stands at x = step * frame, y = 0.
 * `flaw` spoils it on purpose, so that the checks can be seen to fail: "padded shape" (a
 * byte after the shape's end), "idle move" (a move to where the square already stands),
 * "frame count" (one frame more in the header than the movie shows).
 */
export function movingSquareSwf({ width, height, fps, frames, bg, fg, side, step, flaw }) {
  const tags = [];
  tags.push(tag(69, Buffer.from([0, 0, 0, 0]))); // FileAttributes: nothing special
  tags.push(tag(9, Buffer.from(bg)));
  const square = squareBody(1, side * 20, fg);
  tags.push(tag(2, flaw === "padded shape" ? Buffer.concat([square, Buffer.from([0])]) : square));
  for (let f = 0; f < frames; f++) {
    tags.push(placeObject2(1, f === 0 ? 1 : undefined, f * step * 20, 0, f !== 0));
    if (flaw === "idle move" && f === 1) tags.push(placeObject2(1, undefined, f * step * 20, 0, true));
    tags.push(tag(1, Buffer.alloc(0)));
  }
  tags.push(tag(0, Buffer.alloc(0)));
  const head = new BitWriter();
  rect(head, 0, width * 20, 0, height * 20);
  head.u16(Math.round(fps * 256));
  head.u16(flaw === "frame count" ? frames + 1 : frames);
  const body = Buffer.concat([head.done(), ...tags]);
  const prefix = new BitWriter();
  for (const c of "FWS") prefix.u8(c.charCodeAt(0));
  prefix.u8(10);
  prefix.u32(8 + body.length);
  return Buffer.concat([prefix.done(), body]);
}
