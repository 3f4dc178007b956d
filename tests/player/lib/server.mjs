// A tiny static file server on the loopback address, on a port the system picks.
// It serves the player page, the player's own files and the movies under test, nothing else.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
  ".swf": "application/x-shockwave-flash",
  ".map": "application/json",
  ".gif": "image/gif",
  ".webp": "image/webp",
  ".png": "image/png",
  ".mp4": "video/mp4",
  ".webm": "video/webm",
};

/**
 * Serves `routes`, a map from a URL prefix ("/ruffle/") to a folder. Returns
 * { url, close() } once listening.
 */
export async function startServer(routes) {
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, "http://x").pathname);
    for (const [prefix, dir] of Object.entries(routes)) {
      if (!urlPath.startsWith(prefix)) continue;
      const file = path.resolve(dir, "." + urlPath.slice(prefix.length - 1));
      if (!file.startsWith(path.resolve(dir) + path.sep)) break;
      fs.readFile(file, (err, data) => {
        if (err) {
          res.writeHead(404).end();
          return;
        }
        const type = TYPES[path.extname(file)] ?? "application/octet-stream";
        // The player's own files may be cached (the browser then keeps the compiled
        // WebAssembly between pages); movies never are, since a test may rewrite one.
        const cache = prefix === "/movies/" ? "no-store" : "max-age=3600";
        res.writeHead(200, { "Content-Type": type, "Cache-Control": cache }).end(data);
      });
      return;
    }
    // The browser asks for an icon of its own accord; it is no error of the page.
    res.writeHead(urlPath === "/favicon.ico" ? 204 : 404).end();
  });
  await new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
