// Big files: a raw CD image of about 1 GiB (sparse: a few data sectors, the
// rest zeros) scanned in slices within the worker's fixed WASM heap to the
// list the converter gives, a scan of it cancelled half-way, and a TIM file
// larger than the heap; after each the page keeps working.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { GIB_IMAGE_BYTES, writeSparseImage } from './lib/fixtures.mjs';
import {
  chooseFiles, data, listEntries, nativeList, openPage, parseEntryName, settle, setUp, site,
} from './lib/harness.mjs';
import { memoryLimits } from './lib/wasm.mjs';

const env = await setUp();
const skip = env.skip;
let big;
before(() => {
  if (skip) return;
  big = path.join(env.tmp, 'big.bin');
  const tims = ['psn00bsdk/ball16c.tim', 'psn00bsdk/celmapi.tim', 'psn00bsdk/hatkid.tim']
    .map((f) => fs.readFileSync(path.join(data.real, f)));
  writeSparseImage(big, tims);
  assert.equal(fs.statSync(big).size, GIB_IMAGE_BYTES);
});
after(() => env.tearDown?.());

describe('big files', { skip }, () => {
  test('the WASM heap is fixed when built, far below the file\'s size', () => {
    const limits = memoryLimits(fs.readFileSync(path.join(site, 'kuvro-core.wasm')));
    assert.ok(limits, 'kuvro-core.wasm has a memory');
    assert.equal(limits.max, limits.min, 'the memory cannot grow');
    assert.ok(limits.min * 65536 <= 128 * 2 ** 20, `${limits.min * 64} KiB of heap, at most 128 MiB`);
    assert.ok(limits.min * 65536 * 8 <= GIB_IMAGE_BYTES);
  });

  test('scans to the converter\'s list', { timeout: 150000 }, async () => {
    const rows = nativeList(big);
    assert.equal(rows.length, 3, 'the image holds three TIMs to find (the one in a Form 2 sector does not count)');
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, [big]);
      await settle(p.page, { timeout: 120000, entries: rows.length });
      const entries = await listEntries(p.page);
      assert.deepEqual(entries.map((e) => [parseEntryName(e.name, 'big.bin')?.offset, e.kind, e.size, e.state]),
        rows.map((r) => [r.offset, r.kind, r.size, 'ok']));
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });

  test('shows progress, stays responsive, and can be cancelled', { timeout: 120000 }, async () => {
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, [big]);
      // Progress between the ends, then a frame within a short while.
      await p.page.waitForFunction(() => {
        const bar = document.getElementById('progress');
        return bar && bar.offsetParent !== null && bar.value > 0 && bar.value < (bar.max || 1);
      }, null, { timeout: 30000, polling: 10 });
      const start = Date.now();
      await p.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
      assert.ok(Date.now() - start < 1000, `a frame while scanning took ${Date.now() - start} ms`);
      assert.equal(await p.page.evaluate(() => document.documentElement.dataset.busy), '1', 'busy while scanning');
      await p.page.click('#cancel');
      await p.page.waitForFunction(() => document.documentElement.dataset.busy !== '1', null, { timeout: 10000 });
      const after = await p.page.evaluate(() => ({
        cancel: document.getElementById('cancel').offsetParent !== null && !document.getElementById('cancel').disabled,
        progress: document.getElementById('progress').offsetParent !== null,
      }));
      assert.deepEqual(after, { cancel: false, progress: false }, 'no cancel button or progress bar once cancelled');
      // The page opens the next file as before.
      await chooseFiles(p.page, [path.join(data.samples, 'face4.tim')]);
      await p.page.waitForFunction(() => [...document.querySelectorAll('#list .tim-item')]
        .some((e) => e.dataset.state === 'ok' && /^face4(\.tim)?$/.test(e.dataset.name) && e.getAttribute('aria-selected') === 'true'),
      null, { timeout: 15000 });
      await settle(p.page);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });

  test('a TIM file larger than the heap (8192 x 8192, 16-bit): said in the list, the page keeps working', { timeout: 60000 }, async () => {
    const huge = path.join(env.tmp, 'huge.tim');
    const fd = fs.openSync(huge, 'w');
    const head = Buffer.alloc(20);
    head.writeUInt32LE(0x10, 0);
    head.writeUInt32LE(2, 4);
    head.writeUInt32LE(12 + 8192 * 8192 * 2, 8);
    head.writeUInt16LE(8192, 16);
    head.writeUInt16LE(8192, 18);
    fs.writeSync(fd, head, 0, 20, 0);
    fs.ftruncateSync(fd, 20 + 8192 * 8192 * 2);
    fs.closeSync(fd);
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, [huge]);
      await settle(p.page, { timeout: 30000 });
      const [entry] = await listEntries(p.page);
      // Shown if the page can, refused with a reason if not; never lost.
      if (entry.state === 'error') assert.ok(entry.text.length > 'huge'.length, `a reason: "${entry.text}"`);
      else assert.deepEqual([entry.state, entry.size], ['ok', '8192x8192']);
      await chooseFiles(p.page, [path.join(data.samples, 'face4.tim')]);
      await p.page.waitForFunction(() => [...document.querySelectorAll('#list .tim-item')]
        .some((e) => e.dataset.state === 'ok' && /^face4(\.tim)?$/.test(e.dataset.name)), null, { timeout: 15000 });
      await settle(p.page);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});
