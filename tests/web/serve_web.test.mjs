// scripts/serve_web.py, which scripts/serve_web.sh starts: compressed copies
// to browsers that take them, the plain files to the others, and a taken
// port said in one line.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const script = new URL('../../scripts/serve_web.py', import.meta.url).pathname;
const shellScript = new URL('../../scripts/serve_web.sh', import.meta.url).pathname;
const plain = Buffer.from('(() => 1)();\n'.repeat(200));
let site;
let server;
let port;

// A free port, found by taking one and giving it back.
async function freePort() {
  const probe = createServer();
  await new Promise((resolve) => probe.listen(0, '127.0.0.1', resolve));
  const { port: found } = probe.address();
  await new Promise((resolve) => probe.close(resolve));
  return found;
}

function get(path, acceptEncoding, moreHeaders = {}) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? { ...moreHeaders } : { 'Accept-Encoding': acceptEncoding, ...moreHeaders };
    request({ host: '127.0.0.1', port, path, headers }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', reject).end();
  });
}

before(async () => {
  site = await mkdtemp(join(tmpdir(), 'numerology-serve-'));
  await writeFile(join(site, 'page.js'), plain);
  await writeFile(join(site, 'page.js.gz'), gzipSync(plain));
  await writeFile(join(site, 'page.js.br'), brotliCompressSync(plain));
  await writeFile(join(site, 'plain.wasm'), plain);
  port = await freePort();
  server = spawn('python3', [script, site, String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(createInterface({ input: server.stdout }), 'line');
  assert.equal(line, `Open http://127.0.0.1:${port}/ in a web browser (Ctrl+C stops the server).`);
});
after(async () => {
  server?.kill();
  await rm(site, { recursive: true, force: true });
});

test('a browser that takes brotli or gzip gets that copy, with the plain file\'s type', async () => {
  const brotli = await get('/page.js', 'gzip, deflate, br');
  assert.equal(brotli.headers['content-encoding'], 'br');
  assert.equal(brotli.headers['content-type'], 'text/javascript; charset=utf-8');
  assert.equal(brotli.headers.vary, 'Accept-Encoding');
  assert.ok(brotliDecompressSync(brotli.body).equals(plain));
  const gzip = await get('/page.js', 'gzip');
  assert.equal(gzip.headers['content-encoding'], 'gzip');
  assert.ok(gunzipSync(gzip.body).equals(plain));
});

test('a browser that asks whether its copy is current is told so in a short answer, compressed or not', async () => {
  for (const acceptEncoding of ['gzip, br', undefined]) {
    const first = await get('/page.js', acceptEncoding);
    const modified = first.headers['last-modified'];
    assert.ok(modified, `${acceptEncoding}: a date to ask with`);
    const again = await get('/page.js', acceptEncoding, { 'If-Modified-Since': modified });
    assert.deepEqual([again.status, again.body.length], [304, 0], `${acceptEncoding}`);
    const older = await get('/page.js', acceptEncoding, { 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' });
    assert.equal(older.status, 200);
  }
});

test('others, and files without a copy, get the plain file', async () => {
  for (const [path, acceptEncoding] of [['/page.js', undefined], ['/page.js', 'identity'], ['/page.js', 'br;q=0'],
    ['/plain.wasm', 'gzip, br']]) {
    const response = await get(path, acceptEncoding);
    assert.equal(response.headers['content-encoding'], undefined, `${path} ${acceptEncoding}`);
    assert.ok(response.body.equals(plain));
  }
  assert.equal((await get('/plain.wasm')).headers['content-type'], 'application/wasm');
});

test('a taken port is one line on standard error and status 1, and nothing is served', () => {
  for (const argumentsGiven of [[site, String(port)], ['--check-port', String(port)]]) {
    const run = spawnSync('python3', [script, ...argumentsGiven], { encoding: 'utf8' });
    assert.equal(run.status, 1);
    assert.equal(run.stdout, '');
    assert.match(run.stderr, new RegExp(`^serve_web: cannot serve on port ${port}: it is taken; [^\\n]*\\n$`));
  }
});

test('serve_web.sh refuses a port that is not a number from 1 to 65535, in one line, before it installs or builds', () => {
  for (const given of ['0', '65536', '99999999', '-1', 'abc', '80 80', '８０']) {
    const run = spawnSync('bash', [shellScript, given], { encoding: 'utf8' });
    assert.equal(run.status, 1, given);
    assert.equal(run.stdout, '', given);
    assert.equal(run.stderr, `serve_web: the port must be a number from 1 to 65535, not "${given}"\n`);
  }
});
