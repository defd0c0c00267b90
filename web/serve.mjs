// A static server for the site, with the gzip copies the build puts beside the big files (sent
// as Content-Encoding: gzip to browsers that accept it), and, beside the page, the scripts a test
// or benchmark runs through ?script=.
//
// Caching: a file whose name carries its hash (skidlot.3f2a9c01d4.wasm) never changes, so a
// browser keeps it for a year without asking; everything else (the page, the service worker, the
// manifest, the icons) is revalidated on every use and answered "304 Not Modified" while it is
// the same.
//
//   node web/serve.mjs SITE_DIR [--host ADDRESS] [--port PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.script': 'text/plain', '.txt': 'text/plain; charset=utf-8',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png', '.ico': 'image/x-icon' };
const HASHED = /\.[0-9a-f]{10}\.(js|wasm|data)$/;

function stat(file) {
  try {
    const s = fs.statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

// options.port: 0 picks a free port. The server it gives counts what it sends: server.sent()
// is the bytes of every response (headers and bodies) since server.resetSent(), server.log each
// response's path, bytes and the time its request came (ms since 1970) in the order they ended;
// server.failNext
// (a function of the path) makes the next matching requests fail, as a broken connection does.
export function serve(root, extraRoots = [], { host = '127.0.0.1', port = 0 } = {}) {
  const roots = [root, ...extraRoots].map((d) => path.resolve(d));
  let sent = 0;
  const server = http.createServer((req, res) => {
    const write = res.write.bind(res);
    res.write = (chunk, ...rest) => { count(chunk); return write(chunk, ...rest); };
    const at = Date.now();
    let body = 0;
    const count = (chunk) => { if (chunk) { sent += Buffer.byteLength(chunk); body += Buffer.byteLength(chunk); } };
    // The status line and headers, near enough.
    res.on('finish', () => { sent += 200; server.log.push({ path: req.url.split('?')[0], bytes: body + 200, at }); });
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400);
      res.end('bad request');
      return;
    }
    const rel = path.normalize(name === '/' ? '/index.html' : name);
    if (server.failNext && server.failNext(rel)) {
      req.socket.destroy();
      return;
    }
    const gzip = /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    for (const dir of roots) {
      const file = path.join(dir, rel);
      const plain = file.startsWith(dir + path.sep) && stat(file);
      if (!plain) continue;
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
                        'Cache-Control': HASHED.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
                        'Vary': 'Accept-Encoding' };
      let body = file;
      let info = plain;
      const packed = gzip && stat(file + '.gz');
      if (packed && packed.mtimeMs >= plain.mtimeMs) {
        body = file + '.gz';
        info = packed;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['ETag'] = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${body === file ? '' : '-gz'}"`;
      if (req.headers['if-none-match'] === headers['ETag']) {
        res.writeHead(304, headers);
        res.end();
        return;
      }
      headers['Content-Length'] = info.size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') {
        res.end();
        return;
      }
      fs.createReadStream(body).pipe(res);
      return;
    }
    res.writeHead(404);
    res.end('not found');
  });
  server.log = [];
  server.sent = () => sent;
  server.resetSent = () => { sent = 0; server.log = []; };
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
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
