// Reads a movie with the independent parser `swf-parser` (a test tool only; never shipped)
// and checks what that parser lets pass: the declared lengths, every tag body read to its
// last byte, and a display list that a player can follow frame by frame.
import fs from "node:fs";
import zlib from "node:zlib";
import { ReadableStream } from "@open-flash/stream";
import { parseSwf } from "swf-parser";
import * as tagParsers from "swf-parser/parsers/tags";
import { TagType } from "swf-types/tags/_type";

// Tag codes a movie of ours may hold, with the parser that reads each body.
const BODY_PARSERS = {
  1: null, // ShowFrame: no body
  2: (s) => tagParsers.parseDefineShape(s),
  4: (s) => tagParsers.parsePlaceObject(s),
  5: (s) => tagParsers.parseRemoveObject(s),
  9: (s) => tagParsers.parseSetBackgroundColor(s),
  12: (s) => tagParsers.parseDoAction(s),
  22: (s) => tagParsers.parseDefineShape2(s),
  26: (s, v) => tagParsers.parsePlaceObject2(s, v),
  28: (s) => tagParsers.parseRemoveObject2(s),
  32: (s) => tagParsers.parseDefineShape3(s),
  43: (s) => tagParsers.parseFrameLabel(s),
  65: (s) => tagParsers.parseScriptLimits(s),
  69: (s) => tagParsers.parseFileAttributes(s),
  70: (s, v) => tagParsers.parsePlaceObject3(s, v),
  77: (s) => tagParsers.parseMetadata(s),
  83: (s) => tagParsers.parseDefineShape4(s),
};

const SHAPE_TYPES = new Set([TagType.DefineShape]);

const IDENTITY_MATRIX = { scaleX: 1, scaleY: 1, rotateSkew0: 0, rotateSkew1: 0, translateX: 0, translateY: 0 };
const IDENTITY_COLOUR = { redMult: 1, greenMult: 1, blueMult: 1, alphaMult: 1, redAdd: 0, greenAdd: 0, blueAdd: 0, alphaAdd: 0 };

function plainMatrix(m) {
  if (!m) return null;
  return {
    scaleX: m.scaleX.valueOf(),
    scaleY: m.scaleY.valueOf(),
    rotateSkew0: m.rotateSkew0.valueOf(),
    rotateSkew1: m.rotateSkew1.valueOf(),
    translateX: m.translateX,
    translateY: m.translateY,
  };
}

function plainColour(c) {
  if (!c) return null;
  return {
    redMult: c.redMult.valueOf(),
    greenMult: c.greenMult.valueOf(),
    blueMult: c.blueMult.valueOf(),
    alphaMult: c.alphaMult.valueOf(),
    redAdd: c.redAdd,
    greenAdd: c.greenAdd,
    blueAdd: c.blueAdd,
    alphaAdd: c.alphaAdd,
  };
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The movie's tags as raw code and body, walked by their declared lengths.
function rawTags(payload, start, problems) {
  const tags = [];
  let pos = start;
  for (;;) {
    if (pos + 2 > payload.length) {
      problems.push(`the tags run past the end of the movie without an End tag (at byte ${pos})`);
      return tags;
    }
    const head = payload.readUInt16LE(pos);
    let length = head & 0x3f;
    let bodyStart = pos + 2;
    if (length === 0x3f) {
      length = payload.readUInt32LE(pos + 2);
      bodyStart += 4;
    }
    const code = head >> 6;
    if (bodyStart + length > payload.length) {
      problems.push(`tag ${code} at byte ${pos} claims ${length} bytes beyond the end of the movie`);
      return tags;
    }
    if (code === 0) {
      if (bodyStart + length !== payload.length) {
        problems.push(`${payload.length - bodyStart - length} bytes follow the End tag`);
      }
      return tags;
    }
    tags.push({ code, body: payload.subarray(bodyStart, bodyStart + length), at: pos });
    pos = bodyStart + length;
  }
}

// Replays placements frame by frame; returns one snapshot of the display list per frame.
function replayDisplayList(tags, problems) {
  const defined = new Set();
  const depths = new Map();
  const frames = [];
  tags.forEach((tag, index) => {
    const where = `tag ${index} (${TagType[tag.type]})`;
    switch (tag.type) {
      case TagType.DefineShape:
        if (defined.has(tag.id)) problems.push(`${where} defines id ${tag.id} a second time`);
        defined.add(tag.id);
        break;
      case TagType.PlaceObject: {
        const current = depths.get(tag.depth);
        const matrix = plainMatrix(tag.matrix);
        const colour = plainColour(tag.colorTransform);
        if (tag.characterId !== undefined && !defined.has(tag.characterId)) {
          problems.push(`${where} places id ${tag.characterId}, which no earlier tag defines`);
        }
        if (!tag.isUpdate) {
          if (current) problems.push(`${where} places a new object at occupied depth ${tag.depth}`);
          if (tag.characterId === undefined) problems.push(`${where} places nothing at depth ${tag.depth}`);
          depths.set(tag.depth, {
            id: tag.characterId,
            matrix: matrix ?? IDENTITY_MATRIX,
            colour: colour ?? IDENTITY_COLOUR,
          });
          break;
        }
        if (!current) {
          problems.push(`${where} moves depth ${tag.depth}, where nothing stands`);
          break;
        }
        const next = {
          id: tag.characterId ?? current.id,
          matrix: matrix ?? current.matrix,
          colour: colour ?? current.colour,
        };
        if (same(next, current)) problems.push(`${where} changes nothing at depth ${tag.depth}`);
        depths.set(tag.depth, next);
        break;
      }
      case TagType.RemoveObject:
        if (!depths.delete(tag.depth)) problems.push(`${where} removes empty depth ${tag.depth}`);
        break;
      case TagType.ShowFrame:
        frames.push(new Map([...depths].map(([d, s]) => [d, { ...s }])));
        break;
      default:
        break;
    }
  });
  return frames;
}

/**
 * Reads and checks a movie file. Returns the header in pixels and frames per second, the
 * parsed tags, a display-list snapshot per frame and every problem found (empty when the
 * file is sound).
 */
export function readMovie(file) {
  const bytes = fs.readFileSync(file);
  const problems = [];
  const signature = bytes.subarray(0, 3).toString("latin1");
  if (!["FWS", "CWS"].includes(signature)) throw new Error(`not a SWF file: starts with "${signature}"`);
  const declaredLength = bytes.readUInt32LE(4);
  const payload = signature === "CWS" ? zlib.inflateSync(bytes.subarray(8)) : bytes.subarray(8);
  if (declaredLength !== payload.length + 8) {
    problems.push(`the header declares ${declaredLength} bytes, the movie has ${payload.length + 8}`);
  }

  const movie = parseSwf(new Uint8Array(bytes));
  const version = movie.header.swfVersion;
  for (const [index, tag] of movie.tags.entries()) {
    if (tag.type === TagType.Raw || tag.type === TagType.RawBody) {
      problems.push(`tag ${index} (code ${tag.code ?? "?"}) could not be read`);
    }
  }

  const rectBits = payload[0] >> 3;
  const tagsStart = Math.ceil((5 + 4 * rectBits) / 8) + 4;
  const raw = rawTags(payload, tagsStart, problems);
  for (const { code, body, at } of raw) {
    if (!(code in BODY_PARSERS)) {
      problems.push(`tag code ${code} at byte ${at} is not one a movie of ours holds`);
      continue;
    }
    const parse = BODY_PARSERS[code];
    if (parse === null) {
      if (body.length !== 0) problems.push(`ShowFrame at byte ${at} carries ${body.length} bytes`);
      continue;
    }
    const stream = new ReadableStream(new Uint8Array(body));
    try {
      parse(stream, version);
      if (stream.available() !== 0) {
        problems.push(`tag code ${code} at byte ${at}: ${stream.available()} of ${body.length} bytes left unread`);
      }
    } catch (error) {
      problems.push(`tag code ${code} at byte ${at}: ${error.message}`);
    }
  }
  if (raw.length !== movie.tags.length) {
    problems.push(`the parser saw ${movie.tags.length} tags where the lengths give ${raw.length}`);
  }

  const frames = replayDisplayList(movie.tags, problems);
  const showFrames = movie.tags.filter((t) => t.type === TagType.ShowFrame).length;
  if (showFrames !== movie.header.frameCount) {
    problems.push(`the header declares ${movie.header.frameCount} frames, the movie shows ${showFrames}`);
  }
  const lastShow = movie.tags.map((t) => t.type).lastIndexOf(TagType.ShowFrame);
  if (lastShow !== movie.tags.length - 1) {
    problems.push(`${movie.tags.length - 1 - lastShow} tags follow the last ShowFrame`);
  }

  const size = movie.header.frameSize;
  return {
    compressed: signature === "CWS",
    version,
    xMin: size.xMin,
    yMin: size.yMin,
    width: (size.xMax - size.xMin) / 20,
    height: (size.yMax - size.yMin) / 20,
    frameRate: movie.header.frameRate.valueOf(),
    frameCount: movie.header.frameCount,
    tags: movie.tags,
    codes: raw.map((t) => t.code),
    shapes: movie.tags.filter((t) => SHAPE_TYPES.has(t.type)),
    frames,
    problems,
  };
}

export { TagType };
