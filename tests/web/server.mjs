// A static server on 127.0.0.1 (a free port) for the site and, beside the page, the scripts a
// test or benchmark runs through ?script=.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.script': 'text/plain', '.txt': 'text/plain' };
export function serve(root, extraRoots = []) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const rel = path.normalize(name === '/' ? '/index.html' : name).replace(/^(\.\.[/\\])+/, '');
    for (const dir of [root, ...extraRoots]) {
      const file = path.join(dir, rel);
      if (file.startsWith(dir) && fs.existsSync(file) && fs.statSync(file).isFile()) {
        res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                             'Cache-Control': 'no-store' });
        fs.createReadStream(file).pipe(res);
        return;
      }
    }
    res.writeHead(404);
    res.end('not found');
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

