// A static server for the site, with the gzip copies the build puts beside the big files (sent
// as Content-Encoding: gzip to browsers that accept it), and, beside the page, the scripts a test
// or benchmark runs through ?script=.
//
//   node web/serve.mjs SITE_DIR [--host ADDRESS] [--port PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.script': 'text/plain', '.txt': 'text/plain' };

function isFile(file) {
  try {
    return fs.statSync(file).isFile();
  } catch {
    return false;
  }
}

export function serve(root, extraRoots = [], { host = '127.0.0.1', port = 0 } = {}) {
  const roots = [root, ...extraRoots].map((d) => path.resolve(d));
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400);
      res.end('bad request');
      return;
    }
    const rel = path.normalize(name === '/' ? '/index.html' : name);
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    for (const dir of roots) {
      const file = path.join(dir, rel);
      if (!file.startsWith(dir + path.sep) || !isFile(file)) continue;
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': 'no-store', 'Vary': 'Accept-Encoding' };
      let body = file;
      if (gzip && isFile(file + '.gz') && fs.statSync(file + '.gz').mtimeMs >= fs.statSync(file).mtimeMs) {
        body = file + '.gz';
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = fs.statSync(body).size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(body).pipe(res);
      return;
    }
    res.writeHead(404);
    res.end('not found');
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && args[i + 1] ? args[i + 1] : fallback;
  };
  const site = args[0] && !args[0].startsWith('--') ? args[0] : 'build-web/site';
  const host = option('--host', '127.0.0.1');
  const port = Number(option('--port', '8080'));
  const server = await serve(site, [], { host, port });
  console.log(`web: serving ${site} on http://${host}:${server.address().port}/ (Ctrl-C stops)`);
}
