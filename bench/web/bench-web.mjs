// The web page's benchmarks in headless Chromium, each a ratio from one run:
//   decode: a 2048 x 2048 TIM to PNG by the page's worker (WASM, one
//     thread), the median of several requests after one to warm up;
//   scan: the page's worker scanning a raw CD image against reading the
//     same File through Blob slices alone (bench/web/read-worker.js);
//   first: the first picture shown, from navigation with the file chosen at
//     the load event, against the load event itself (fresh contexts).
// Prints "NAME SECONDS" lines; the native figures and the table are
// scripts/bench-web.sh's.
//   node bench-web.mjs SITE OUT decode TIM... | scan IMAGE [SLICE] | first TIM
// (SLICE: the floor's slice size; by default the one the scanner reads most)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '../..');
const tests = path.join(repo, 'web/tests');
const { chromium } = await import(pathToFileURL(path.join(tests, 'node_modules/playwright-core/index.mjs')).href);
const { startServer } = await import(pathToFileURL(path.join(tests, 'lib/server.mjs')).href);

const [site, out, what, ...args] = process.argv.slice(2);
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const lines = [];
const say = (name, seconds) => {
  lines.push(`${name} ${seconds.toFixed(6)}`);
  console.log(`${name}: ${(seconds * 1000).toFixed(1)} ms`);
};

const browser = await chromium.launch({
  executablePath: process.env.KUVRO_CHROMIUM || '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--disable-dev-shm-usage'],
});
const server = await startServer(path.resolve(site), { '/__bench/': here });

// The page, ready, with the files given to an input of the benchmark's own.
async function pageWith(files) {
  const context = await browser.newContext({ serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.goto(server.origin + '/', { waitUntil: 'load' });
  await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 60000 });
  await page.evaluate(() => {
    const input = document.createElement('input');
    input.type = 'file';
    input.multiple = true;
    input.id = 'bench-input';
    input.hidden = true;
    document.body.append(input);
  });
  await page.setInputFiles('#bench-input', files);
  return { context, page };
}

try {
  if (what === 'decode') {
    const { context, page } = await pageWith(args);
    for (let i = 0; i < args.length; i++) {
      const ms = await page.evaluate(async (index) => {
        const file = document.getElementById('bench-input').files[index];
        const worker = new Worker('worker.js', { type: 'module' });
        const ask = (id) => new Promise((resolve) => {
          worker.onmessage = ({ data }) => { if (data.id === id) resolve(data); };
          worker.postMessage({ id, type: 'decode', blob: file, extents: null, palette: 0, alpha: 'none', want: 'png' });
        });
        const first = await ask(0);
        if (!first.ok) throw new Error(first.reason);
        const times = [];
        for (let run = 1; run <= 7; run++) {
          const start = performance.now();
          const reply = await ask(run);
          times.push(performance.now() - start);
          if (!reply.ok || reply.data.byteLength !== first.data.byteLength) throw new Error('decode failed');
        }
        worker.terminate();
        return times;
      }, i);
      say(`decode ${path.basename(args[i], '.tim')}`, median(ms) / 1000);
    }
    await context.close();
  } else if (what === 'scan') {
    const [image, given] = args;
    const { context, page } = await pageWith([image]);
    // The floor reads slices of the size the scanner reads most.
    const sizes = await page.evaluate(() => new Promise((resolve) => {
      const probe = new Worker('/__bench/slice-probe-worker.js', { type: 'module' });
      probe.onmessage = ({ data }) => { probe.terminate(); resolve(data); };
      probe.postMessage({ file: document.getElementById('bench-input').files[0] });
    }));
    const slice = given || sizes[0][0];
    console.log(`the scanner's reads: ${sizes.slice(0, 3).map(([size, n]) => `${n} of ${size} bytes`).join(', ')}; ` +
      `the floor reads ${slice} bytes at a time`);
    const scans = [];
    const reads = [];
    for (let run = 0; run < 3; run++) {
      // The two take turns going first, so that neither gains from the other.
      const r = await page.evaluate(async ({ sliceBytes, readFirst }) => {
        const file = document.getElementById('bench-input').files[0];
        const scanOnce = async () => {
          // The page's scanner, its WASM loaded first by a small request.
          const worker = new Worker('worker.js', { type: 'module' });
          await new Promise((resolve) => {
            worker.onmessage = ({ data }) => { if (data.id === 0) resolve(); };
            worker.postMessage({ id: 0, type: 'decode', blob: new Blob([new Uint8Array(8)]), extents: null,
              palette: 0, alpha: 'none', want: 'info' });
          });
          let count = -1;
          const start = performance.now();
          await new Promise((resolve, reject) => {
            worker.onmessage = ({ data }) => {
              if (data.type === 'done') { count = data.count; resolve(); }
              if (data.type === 'error') reject(new Error(data.reason));
            };
            worker.postMessage({ id: 1, type: 'scan', file });
          });
          const ms = performance.now() - start;
          worker.terminate();
          return { ms, count };
        };
        const readOnce = async () => {
          const reader = new Worker('/__bench/read-worker.js', { type: 'module' });
          await new Promise((resolve) => {
            reader.onmessage = resolve;
            reader.postMessage({ file: new Blob([new Uint8Array(8)]), slice: sliceBytes });
          });
          const start = performance.now();
          await new Promise((resolve) => {
            reader.onmessage = resolve;
            reader.postMessage({ file, slice: sliceBytes });
          });
          const ms = performance.now() - start;
          reader.terminate();
          return ms;
        };
        let read = readFirst ? await readOnce() : 0;
        const scan = await scanOnce();
        if (!readFirst) read = await readOnce();
        return { scan: scan.ms, read, count: scan.count };
      }, { sliceBytes: Number(slice), readFirst: run % 2 === 1 });
      scans.push(r.scan);
      reads.push(r.read);
      console.log(`run ${run + 1}: scan ${r.scan.toFixed(0)} ms (${r.count} TIMs), Blob slices alone ${r.read.toFixed(0)} ms`);
    }
    say('scan page', median(scans) / 1000);
    say('scan read', median(reads) / 1000);
    await context.close();
  } else if (what === 'first') {
    const loads = [];
    const firsts = [];
    for (let run = 0; run < 5; run++) {
      const context = await browser.newContext({ serviceWorkers: 'block' });
      const page = await context.newPage();
      // The first frame with a picture drawn: an entry current, nothing
      // busy, and the canvas's middle pixel painted.
      await page.addInitScript(() => {
        const tick = () => {
          const root = document.documentElement;
          const canvas = document.getElementById('picture');
          const current = document.querySelector('#list .tim-item[aria-selected="true"]');
          if (root && canvas && current && root.dataset.busy !== '1' && canvas.width > 0) {
            const c = canvas.getContext('2d', { willReadFrequently: false });
            const p = c && c.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
            if (p && p[3] !== 0) {
              window.firstPicture = performance.now();
              return;
            }
          }
          requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
      });
      await page.goto(server.origin + '/', { waitUntil: 'load' });
      const chosen = await page.evaluate(() => performance.now());
      await page.setInputFiles('#open-input', args[0]);
      await page.waitForFunction(() => window.firstPicture !== undefined, null, { timeout: 60000, polling: 20 });
      const t = await page.evaluate(() => ({
        load: performance.getEntriesByType('navigation')[0].loadEventEnd,
        first: window.firstPicture,
      }));
      loads.push(t.load);
      firsts.push(t.first);
      console.log(`run ${run + 1}: load event ${t.load.toFixed(0)} ms, first picture ${t.first.toFixed(0)} ms ` +
        `(${(t.first - chosen).toFixed(0)} ms after the file was chosen)`);
      await context.close();
    }
    say('first picture', median(firsts) / 1000);
    say('first load', median(loads) / 1000);
  }
} finally {
  await browser.close();
  await server.close();
}
fs.appendFileSync(out, lines.map((l) => l + '\n').join(''));
