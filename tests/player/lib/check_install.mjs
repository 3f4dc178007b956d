// Loaded before any test: the packages must be installed, at the versions pinned, or the
// run fails at once with what to do, rather than with a failed import in every file.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const wanted = JSON.parse(fs.readFileSync(path.join(root, "package.json"), "utf8")).devDependencies;
const wrong = [];
for (const [name, version] of Object.entries(wanted)) {
  const manifest = path.join(root, "node_modules", name, "package.json");
  const found = fs.existsSync(manifest) ? JSON.parse(fs.readFileSync(manifest, "utf8")).version : "missing";
  if (found !== version) wrong.push(`${name} ${version} (found: ${found})`);
}
if (wrong.length > 0) {
  throw new Error(
    `The player tests' packages are not installed: ${wrong.join(", ")}.\n` +
      `Run tests/player/install.sh (npm ci) first.`,
  );
}
