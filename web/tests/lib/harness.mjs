// What every browser test shares: where the site and the native converter
// are, the browser, a page opened on the served site with every request
// that leaves it aborted and recorded, and the page's controls.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { readPng } from './png.mjs';
import { startServer } from './server.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../../..');
export const site = path.resolve(process.env.KUVRO_WEB_SITE || path.join(repo, 'build-web/site'));
export const converter = path.resolve(process.env.KUVRO_CONVERT || path.join(repo, 'build/tools/kuvro-convert'));
export const chromiumPath = process.env.KUVRO_CHROMIUM || '/usr/bin/chromium';

const chromiumArgs = [
  '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
  '--disable-sync', '--no-first-run', '--force-color-profile=srgb', '--disable-dev-shm-usage',
];

function hasEmscripten() {
  return spawnSync('sh', ['-c', 'command -v emcc'], { stdio: 'ignore' }).status === 0;
}

// Starts the browser and the server, or says why the tests cannot run:
// { skip } only when no browser can start, or when the site is missing on a
// machine without Emscripten; a site missing where it could be built fails.
export async function setUp() {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    if (!hasEmscripten()) return { skip: `${site} is missing and Emscripten (emcc) is not installed` };
    throw new Error(`${site}/index.html is missing: build the site first (make web)`);
  }
  if (!fs.existsSync(converter)) throw new Error(`${converter} is missing: build kuvro-convert first`);
  let browser;
  try {
    browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs, timeout: 30000 });
  } catch (e) {
    return { skip: `no browser could start (${chromiumPath}): ${String(e.message).split('\n')[0]}` };
  }
  const server = await startServer(site);
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'kuvro-web-'));
  return {
    browser,
    server,
    tmp,
    async tearDown() {
      await browser.close();
      await server.close();
      fs.rmSync(tmp, { recursive: true, force: true });
    },
  };
}

// Opens the page in a new context (phone: a narrow touch screen). Everything not asked of the site's own
// origin is aborted and listed in foreign; requests lists every request
// made after the page was ready; errors every uncaught error in the page.
// A save dialog cannot be answered here: without savePicker (a script that
// puts a stand-in for showSaveFilePicker on window) the page has none and
// downloads what it saves.
export async function openPage(env, { locale = 'en-US', serviceWorkers = 'block', url, phone = false, savePicker } = {}) {
  const context = await env.browser.newContext({
    // The tests' own waits are evaluated in the page; its security policy
    // keeps eval out of the page's own scripts.
    bypassCSP: true,
    locale,
    viewport: phone ? { width: 390, height: 844 } : { width: 1500, height: 1100 },
    ...(phone ? { isMobile: true, hasTouch: true } : {}),
    deviceScaleFactor: 1,
    acceptDownloads: true,
    serviceWorkers,
  });
  const foreign = [];
  const requests = [];
  let ready = false;
  await context.route('**/*', (route) => {
    const u = route.request().url();
    // The site's own files; a page opened from file:// reads its files.
    if (u.startsWith(env.server.origin + '/') || (url && u.startsWith('file:'))) return route.continue();
    foreign.push(u);
    return route.abort();
  });
  context.on('request', (r) => {
    if (ready) requests.push(r.url());
  });
  await context.addInitScript(savePicker || (() => {
    Object.defineProperty(window, 'showSaveFilePicker', { value: undefined, configurable: true });
  }));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('crash', () => errors.push('the page crashed'));
  await page.goto(url || env.server.origin + '/', { waitUntil: 'load' });
  if (!url) {
    await page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 20000 });
    ready = true;
  }
  return { context, page, foreign, requests, errors, close: () => context.close() };
}

// Gives the page files through its file input.
export async function chooseFiles(page, files) {
  await page.setInputFiles('#open-input', files);
}

// Drops files on the page as a user would from a file manager: dragenter,
// dragover and drop on the middle of the window, carrying a DataTransfer.
export async function dropFiles(page, files) {
  const payload = files.map((f) => ({ name: path.basename(f), data: fs.readFileSync(f).toString('base64') }));
  await page.evaluate((items) => {
    const dt = new DataTransfer();
    for (const { name, data } of items) {
      const bin = atob(data);
      const bytes = new Uint8Array(bin.length);
      for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
      dt.items.add(new File([bytes], name));
    }
    const target = document.elementFromPoint(innerWidth / 2, innerHeight / 2) || document.body;
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: dt, bubbles: true, cancelable: true }));
    }
  }, payload);
}

// Waits until the page has entries and has been idle (no data-busy) for a
// few polls in a row.
export async function settle(page, { timeout = 30000, entries = 1 } = {}) {
  await page.waitForFunction(
    (want) => {
      const w = window;
      const calm = document.documentElement.dataset.busy !== '1' &&
        document.querySelectorAll('#list .tim-item').length >= want;
      w.__calm = calm ? (w.__calm || 0) + 1 : 0;
      return w.__calm >= 4;
    },
    entries,
    { timeout, polling: 50 },
  );
}

// The list as the page shows it.
export async function listEntries(page) {
  return page.$$eval('#list .tim-item', (items) => items.map((e) => ({
    name: e.dataset.name,
    kind: e.dataset.kind,
    size: e.dataset.size,
    palettes: e.dataset.palettes,
    state: e.dataset.state,
    selected: e.getAttribute('aria-selected') === 'true',
    text: e.textContent,
  })));
}

export async function selectedIndex(page) {
  return page.$$eval('#list .tim-item', (items) => items.findIndex((e) => e.getAttribute('aria-selected') === 'true'));
}

// Runs the native converter; returns { status, stdout, stderr }.
export function convert(args, options = {}) {
  const r = spawnSync(converter, args, { encoding: 'buffer', maxBuffer: 1 << 28, ...options });
  return { status: r.status, stdout: r.stdout.toString(), stderr: r.stderr.toString() };
}

// The rows of kuvro-convert --scan --list FILE, the name column cut to the
// file's base name.
export function nativeList(file) {
  const out = execFileSync(converter, ['--scan', '--list', file], { encoding: 'utf8', maxBuffer: 1 << 26 });
  return out.trim().split('\n').slice(1).filter(Boolean).map((line) => {
    const [name, offset, kind, size, palettes, bytes] = line.split('\t');
    return { file: path.basename(name), offset, kind, size, palettes, bytes: Number(bytes) };
  });
}

// The page's entry names against the converter's: NAME or NAME@OFFSET, NAME
// the file's name or its stem. Returns { stem, offset } or null.
export function parseEntryName(name, file) {
  const m = /^(.*?)(?:@([0-9A-Fa-f]{8}))?$/.exec(name || '');
  if (!m) return null;
  const stem = file.replace(/\.[^.]*$/, '');
  if (m[1] !== file && m[1] !== stem) return null;
  return { offset: m[2] || '00000000', explicit: m[2] !== undefined };
}

// Saves through a button of the page; returns { name, bytes }.
export async function download(page, button, timeout = 30000) {
  const [dl] = await Promise.all([page.waitForEvent('download', { timeout }), page.click(button)]);
  const file = await dl.path();
  return { name: dl.suggestedFilename(), bytes: fs.readFileSync(file) };
}

// The converter's output of one file with args, in a folder of its own:
// { NAME: Buffer } for every file written.
export function nativeOutputs(env, file, args) {
  const dir = fs.mkdtempSync(path.join(env.tmp, 'out-'));
  convert(['-q', '-f', '-o', dir, ...args, file]);
  const out = {};
  for (const name of fs.readdirSync(dir).sort()) out[name] = fs.readFileSync(path.join(dir, name));
  fs.rmSync(dir, { recursive: true, force: true });
  return out;
}

export const data = {
  samples: path.join(repo, 'samples'),
  real: path.join(repo, 'tests/data/real'),
  corpus: path.join(repo, 'fuzz/corpus'),
};

// The pixels of #picture's content box as the screen shows them.
export async function pictureShot(page) {
  const clip = await page.$eval('#picture', (c) => {
    c.scrollIntoView({ block: 'start', inline: 'start' });
    const r = c.getBoundingClientRect();
    const s = getComputedStyle(c);
    const px = (v) => parseFloat(v) || 0;
    const left = r.left + px(s.borderLeftWidth) + px(s.paddingLeft);
    const top = r.top + px(s.borderTopWidth) + px(s.paddingTop);
    return {
      x: left,
      y: top,
      width: r.right - px(s.borderRightWidth) - px(s.paddingRight) - left,
      height: r.bottom - px(s.borderBottomWidth) - px(s.paddingBottom) - top,
    };
  });
  const png = await page.screenshot({ clip, animations: 'disabled', caret: 'hide', scale: 'css' });
  return { clip, ...readPng(png) };
}

// Compares a screenshot with the picture at zoom: every opaque pixel of the
// picture covers a zoom x zoom square of exactly its colour. Returns the
// first differences (at most 5) as text; empty when equal.
export function compareZoomed(shot, picture, zoom) {
  const bad = [];
  if (shot.width !== picture.width * zoom || shot.height !== picture.height * zoom) {
    return [`shown ${shot.width}x${shot.height} (at ${JSON.stringify(shot.clip)}), want ${picture.width * zoom}x${picture.height * zoom}`];
  }
  for (let y = 0; y < shot.height && bad.length < 5; y++) {
    for (let x = 0; x < shot.width && bad.length < 5; x++) {
      const p = (Math.floor(y / zoom) * picture.width + Math.floor(x / zoom)) * 4;
      if (picture.rgba[p + 3] !== 255) continue;
      const s = (y * shot.width + x) * 4;
      for (let k = 0; k < 3; k++) {
        if (shot.rgba[s + k] !== picture.rgba[p + k]) {
          bad.push(`(${x},${y}) shows ${shot.rgba.slice(s, s + 3).join(',')}, picture has ${picture.rgba.slice(p, p + 3).join(',')}`);
          break;
        }
      }
    }
  }
  return bad;
}

// Makes entry index current by clicking it in the list.
export async function pick(page, index) {
  await page.click(`#list .tim-item >> nth=${index}`);
  await page.waitForFunction((i) => document.querySelectorAll('#list .tim-item')[i]?.getAttribute('aria-selected') === 'true',
    index, { timeout: 10000 });
  await settle(page);
}

// Chooses palette and transparency (either may be undefined) and waits.
export async function choose(page, { palette, alpha, zoom } = {}) {
  if (palette !== undefined) await page.selectOption('#palette', String(palette));
  if (alpha !== undefined) await page.selectOption('#alpha', alpha);
  if (zoom !== undefined) await page.selectOption('#zoom', String(zoom));
  await settle(page);
}
