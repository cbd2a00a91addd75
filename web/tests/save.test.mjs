// Saving: the current picture as PNG and BMP, byte for byte what
// kuvro-convert writes for the same file and options, and the zip of every
// TIM found, named and filled as kuvro-convert -c all -t png names and fills
// its files (with --scan for files other than TIM files).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { container, write, writeInputs } from './lib/fixtures.mjs';
import {
  choose, chooseFiles, data, download, listEntries, nativeOutputs, openPage, pick, selectedIndex, settle, setUp,
} from './lib/harness.mjs';
import { readZip } from './lib/zip.mjs';

const env = await setUp();
const skip = env.skip;
let inputs;
before(() => {
  if (!skip) inputs = writeInputs(env.tmp, path.resolve(data.samples, '..'));
});
after(() => env.tearDown?.());

const repoFile = (rel) => () => path.join(data.samples, '..', rel);

// Per file, the saves made one after another in the same page: entry,
// palette, transparency, type.
const files = [
  { name: '4-bit face4.tim', file: repoFile('samples/face4.tim'), saves: [
    [0, 0, 'none', 'png'], [0, 0, 'black', 'png'], [0, 0, 'stp', 'png'], [0, 0, 'stp', 'bmp']] },
  { name: '8-bit plasma8.tim', file: repoFile('samples/plasma8.tim'), saves: [[0, 0, 'stp', 'png'], [0, 0, 'none', 'bmp']] },
  { name: '16-bit rings16.tim (odd width)', file: repoFile('samples/rings16.tim'), saves: [
    [0, undefined, 'black', 'png'], [0, undefined, 'stp', 'png'], [0, undefined, 'none', 'bmp']] },
  { name: '16-bit gradient16.tim', file: repoFile('samples/gradient16.tim'), saves: [[0, undefined, 'none', 'png']] },
  { name: 'real 4-bit sprite ball16c.tim', file: repoFile('tests/data/real/psn00bsdk/ball16c.tim'), saves: [
    [0, 0, 'stp', 'png'], [0, 0, 'black', 'png'], [0, 0, 'none', 'bmp']] },
  { name: 'real 8-bit bungirl.tim', file: repoFile('tests/data/real/psn00bsdk/bungirl.tim'), saves: [
    [0, 0, 'stp', 'png'], [0, 0, 'none', 'bmp']] },
  { name: 'real ferris.tim', file: repoFile('tests/data/real/psx-sdk-rs/ferris.tim'), saves: [[0, 0, 'black', 'png']] },
  { name: 'archive, four palettes', file: repoFile('samples/archive.bin'), saves: [
    [0, 1, 'none', 'png'], [0, 3, 'stp', 'png'], [0, 2, 'none', 'bmp'], [0, 0, 'black', 'png'], [2, undefined, 'stp', 'png'],
    [1, 0, 'none', 'bmp']] },
  { name: 'raw CD image', file: () => inputs.disc, saves: [
    [1, 0, 'stp', 'png'], [6, undefined, 'black', 'png'], [9, 0, 'none', 'bmp'], [13, 0, 'none', 'png'], [7, 0, 'stp', 'png'],
    [17, 0, 'black', 'bmp']] },
];

describe('save the picture', { skip }, () => {
  for (const c of files) {
    test(c.name, async () => {
      const file = c.file();
      const container = !file.endsWith('.tim');
      const stem = path.basename(file).replace(/\.[^.]*$/, '');
      const p = await openPage(env);
      try {
        await chooseFiles(p.page, [file]);
        await settle(p.page);
        const entries = await listEntries(p.page);
        for (const [entry, palette, alpha, type] of c.saves) {
          const what = `${entries[entry].name} palette ${palette} alpha ${alpha} ${type}`;
          await pick(p.page, entry);
          await choose(p.page, { palette, alpha });
          const saved = await download(p.page, type === 'png' ? '#save-png' : '#save-bmp');
          const args = [...(container ? ['--scan'] : []), '-t', type, '-c', String(palette ?? 0), ...(type === 'png' ? ['-a', alpha] : [])];
          const out = nativeOutputs(env, file, args);
          const base = container ? `${stem}@${entries[entry].name.split('@')[1]}` : stem;
          // The converter names it NAME.EXT with -c N, NAME_pN.EXT with -c all.
          const names = [`${base}.${type}`, ...(palette === undefined ? [] : [`${base}_p${palette}.${type}`])];
          assert.ok(names.includes(saved.name), `${what}: saved as ${saved.name}, the converter's names are ${names.join(' or ')}`);
          const want = out[`${base}.${type}`];
          assert.ok(want, `${what}: the converter wrote ${base}.${type} (${Object.keys(out).join(' ')})`);
          assert.ok(saved.bytes.equals(want), `${what}: ${saved.bytes.length} bytes saved differ from the converter's ${want.length}`);
        }
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }
});

describe('save all as a zip', { skip }, () => {
  const cases = [
    { name: 'archive', files: () => [path.join(data.samples, 'archive.bin')], alpha: 'none' },
    { name: 'raw CD image, stp', files: () => [inputs.disc], alpha: 'stp' },
    { name: 'a TIM file, a game file and the archive together, black', alpha: 'black',
      files: () => [path.join(data.samples, 'sunset8.tim'), inputs.game, path.join(data.samples, 'archive.bin')] },
  ];
  for (const c of cases) {
    test(`${c.name}: the converter's names and bytes`, async () => {
      const list = c.files();
      const want = {};
      // TIM files are listed as they are, other files scanned: the
      // converter's names for each, NAME_pN.png and NAME@OFFSET_pN.png.
      for (const f of list) {
        const scan = f.endsWith('.tim') ? [] : ['--scan'];
        Object.assign(want, nativeOutputs(env, f, [...scan, '-c', 'all', '-t', 'png', '-a', c.alpha]));
      }
      const p = await openPage(env);
      try {
        await chooseFiles(p.page, list);
        await settle(p.page);
        await choose(p.page, { alpha: c.alpha });
        const saved = await download(p.page, '#save-zip', 60000);
        assert.match(saved.name, /\.zip$/);
        const entries = readZip(saved.bytes);
        assert.deepEqual(entries.map((e) => e.name).sort(), Object.keys(want).sort(), 'the zip\'s names');
        for (const e of entries) assert.ok(e.bytes.equals(want[e.name]), `${e.name}: bytes differ from the converter's`);
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }
});

describe('save all as a zip to a chosen file', { skip }, () => {
  // Where the browser offers a save dialog, the zip goes to the file chosen
  // in it a part at a time. A stand-in for the dialog keeps every write.
  const picker = () => {
    window.zipWrites = [];
    window.zipClosed = false;
    window.showSaveFilePicker = async ({ suggestedName }) => {
      window.zipName = suggestedName;
      return {
        createWritable: async () => ({
          write: async (part) => { window.zipWrites.push(new Uint8Array(await new Blob([part]).arrayBuffer())); },
          close: async () => { window.zipClosed = true; },
          abort: async () => {},
        }),
      };
    };
  };
  test('the raw CD image: written in parts, none of them the whole zip; the converter\'s names and bytes', async () => {
    const want = nativeOutputs(env, inputs.disc, ['--scan', '-c', 'all', '-t', 'png']);
    const p = await openPage(env, { savePicker: picker });
    try {
      await chooseFiles(p.page, [inputs.disc]);
      await settle(p.page);
      await p.page.click('#save-zip');
      await p.page.waitForFunction(() => window.zipClosed, null, { timeout: 60000 });
      const { name, parts } = await p.page.evaluate(() => ({
        name: window.zipName,
        parts: window.zipWrites.map((w) => btoa(Array.from(w, (b) => String.fromCharCode(b)).join(''))),
      }));
      const chunks = parts.map((b) => Buffer.from(b, 'base64'));
      const zip = Buffer.concat(chunks);
      assert.equal(name, `${path.basename(inputs.disc).replace(/\.[^.]*$/, '')}.zip`);
      assert.ok(chunks.length > Object.keys(want).length, `${chunks.length} writes for ${Object.keys(want).length} pictures`);
      assert.ok(Math.max(...chunks.map((c) => c.length)) < zip.length / 2, 'no write holds most of the zip');
      const entries = readZip(zip);
      assert.deepEqual(entries.map((e) => e.name).sort(), Object.keys(want).sort(), 'the zip\'s names');
      for (const e of entries) assert.ok(e.bytes.equals(want[e.name]), `${e.name}: bytes differ from the converter's`);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});

describe('thousands of TIMs', { skip }, () => {
  test('a game file of 2000 small TIMs: the whole list, thumbnails as they come into view, a move to its end, every one in the zip', { timeout: 120000 }, async () => {
    const ball = fs.readFileSync(path.join(data.real, 'psn00bsdk/ball16c.tim'));
    const hat = fs.readFileSync(path.join(data.real, 'psn00bsdk/hatkid.tim'));
    const many = write(env.tmp, 'many.bin', container(Array.from({ length: 2000 }, (_, i) => (i % 3 ? ball : hat))));
    const want = nativeOutputs(env, many, ['--scan', '-c', 'all', '-t', 'png', '-a', 'stp']);
    assert.equal(Object.keys(want).length, 2000);
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, [many]);
      await settle(p.page, { entries: 2000, timeout: 60000 });
      assert.equal((await listEntries(p.page)).length, 2000);
      // Thumbnails are made as their entries come into view: the first ones
      // now, the last one once scrolled to, never all at once.
      // Whether the thumbnails of every tenth entry and of the last are drawn.
      const drawn = () => p.page.$$eval('#list .tim-item', (items) => items.map((item, i) => {
        if (i % 10 !== 0 && i !== items.length - 1) return false;
        const c = item.querySelector('canvas');
        if (!c || c.width === 0 || c.height === 0) return false;
        const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        for (let i = 3; i < data.length; i += 4) if (data[i] !== 0) return true;
        return false;
      }));
      await p.page.waitForFunction(() => {
        const c = document.querySelector('#list .tim-item canvas');
        return c && c.getContext('2d').getImageData(0, 0, c.width, c.height).data.some((v, i) => i % 4 === 3 && v);
      }, null, { timeout: 15000 });
      let shown = await drawn();
      assert.equal(shown[1999], false, 'the last entry\'s thumbnail is not made before it is seen');
      assert.ok(shown.filter(Boolean).length < 50, `${shown.filter(Boolean).length} of 200 sampled thumbnails made at first`);
      await p.page.$eval('#list .tim-item >> nth=1999', (e) => e.scrollIntoView());
      await p.page.waitForFunction(() => {
        const items = document.querySelectorAll('#list .tim-item');
        const c = items[items.length - 1].querySelector('canvas');
        return c && c.getContext('2d').getImageData(0, 0, c.width, c.height).data.some((v, i) => i % 4 === 3 && v);
      }, null, { timeout: 15000 });
      shown = await drawn();
      assert.ok(shown.filter(Boolean).length < 100, `${shown.filter(Boolean).length} of 200 sampled thumbnails made after a scroll to the end`);
      await p.page.click('#last');
      await settle(p.page);
      assert.equal(await selectedIndex(p.page), 1999);
      await choose(p.page, { alpha: 'stp' });
      const saved = await download(p.page, '#save-zip', 90000);
      const entries = readZip(saved.bytes);
      assert.deepEqual(entries.map((e) => e.name).sort(), Object.keys(want).sort());
      for (const e of entries) assert.ok(e.bytes.equals(want[e.name]), `${e.name}: bytes differ from the converter's`);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});
