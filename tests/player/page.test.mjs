// The embed page of a movie with a hostile name, opened in headless Chromium: the name adds
// no element and no attribute, runs nothing, and every link, in the page and in the code it
// tells the user to paste, resolves to the movie file itself.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { chromium } from "playwright-core";
import { CHROMIUM, CHROMIUM_FLAGS } from "./lib/player.mjs";
import { programPath } from "./lib/program.mjs";

// Folder and file name of each movie; the file name goes into the movie ID and the links, the
// folder nowhere.
const PLAIN = { folder: "plain", file: "hello.swf" };
const NAMES = [
  { folder: "my movies", file: "a onfocus=document.title='PWNED' autofocus tabindex=1 b.swf" },
  { folder: "q", file: "#1?x=%41.swf" },
  { folder: "tag", file: '<b onload=document.title="PWNED">"c" `d`.swf' },
  { folder: "scheme", file: "javascript:document.title='PWNED'.swf" },
  { folder: "a=b 'c'", file: " blanks at the ends .swf" },
  { folder: "slash", file: "back\\slash.swf" },
  { folder: "tab", file: "tab\there.swf" },
  { folder: "amp", file: "a&amp;b.swf" },
  { folder: "caf\u00e9", file: "\u20ac \u0416 \u00e9#.swf" },
];

/** Writes the movie with `make` and returns the paths of the movie and its page. */
function makeMovie(root, { folder, file }) {
  const dir = path.join(root, folder);
  fs.mkdirSync(dir);
  const movie = path.join(dir, file);
  const run = spawnSync(programPath(), ["make", "--text", "A", "--effect", "3", "--seed", "1", "-o", movie], {
    encoding: "utf8",
    timeout: 60000,
  });
  assert.equal(run.status, 0, run.stderr);
  assert.ok(fs.existsSync(movie), "no movie written");
  return { movie, page: path.join(dir, "temp.html") };
}

/**
 * What the browser made of the page: its elements with their attributes, the links resolved
 * against the page, the object's id, the title; and the same for the code the page shows.
 */
async function readPage(browserPage, pageFile) {
  await browserPage.goto(pathToFileURL(pageFile).href);
  return browserPage.evaluate(() => {
    function describe(doc, base) {
      const elements = [...doc.querySelectorAll("*")].map((e) => ({
        tag: e.localName,
        attributes: [...e.attributes].map((a) => a.name),
      }));
      const resolve = (value) => new URL(value, base).href;
      const object = doc.querySelector("object");
      return {
        elements,
        id: object?.getAttribute("id"),
        links: [
          resolve(doc.querySelector("embed")?.getAttribute("src")),
          resolve(doc.querySelector("param[name=movie]")?.getAttribute("value")),
        ],
      };
    }
    const code = document.body.textContent;
    const pasted = new DOMParser().parseFromString(code.slice(code.indexOf("<OBJECT")), "text/html");
    return {
      title: document.title,
      page: describe(document, document.baseURI),
      pasted: describe(pasted, document.baseURI),
    };
  });
}

describe("embed page in a browser", () => {
  let browser;
  let root;
  let plain;
  before(async () => {
    root = fs.mkdtempSync(path.join(os.tmpdir(), "vq-page-"));
    browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_FLAGS });
    plain = await open(makeMovie(root, PLAIN).page);
  });
  // Reads the page in a fresh tab, noting any dialog a script of the name opens.
  async function open(pageFile) {
    const browserPage = await browser.newPage();
    const dialogs = [];
    browserPage.on("dialog", (dialog) => {
      dialogs.push(dialog.message());
      dialog.dismiss();
    });
    const seen = await readPage(browserPage, pageFile);
    await browserPage.close();
    return { ...seen, dialogs };
  }

  after(async () => {
    await browser?.close();
    fs.rmSync(root, { recursive: true, force: true });
  });

  for (const name of NAMES) {
    it(`${JSON.stringify(name.folder + "/" + name.file)}: no markup added, links to the movie`, async () => {
      const { movie, page } = makeMovie(root, name);
      const seen = await open(page);

      assert.notEqual(plain.page.elements.length, 0);
      for (const part of ["page", "pasted"]) {
        assert.deepEqual(seen[part].elements, plain[part].elements, `${part}: elements or attributes changed`);
        for (const link of seen[part].links) {
          assert.equal(fileURLToPath(link), movie, `${part}: a link points elsewhere`);
        }
        assert.equal(seen[part].id, path.basename(movie, ".swf"), `${part}: the ID is not the name`);
      }
      assert.equal(seen.title, "", "a script of the name ran");
      assert.deepEqual(seen.dialogs, []);
    });
  }
});
