// Opening files through the file input and by dropping them: every kind the
// page reads gives the list kuvro-convert --scan --list gives; bad input is
// said in the list and leaves the page working.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { writeInputs } from './lib/fixtures.mjs';
import {
  chooseFiles, convert, data, dropFiles, listEntries, nativeList, openPage, parseEntryName, selectedIndex, settle, setUp,
} from './lib/harness.mjs';

const env = await setUp();
const skip = env.skip;
let inputs;

before(() => {
  if (!skip) inputs = writeInputs(env.tmp, path.resolve(data.samples, '..'));
});
after(() => env.tearDown?.());

// The page's list against the converter's rows of the same files, in order.
function assertSameList(entries, files) {
  const rows = files.flatMap((f) => nativeList(f).map((r) => ({ ...r, tim: f.endsWith('.tim') })));
  assert.ok(rows.length > 0, 'the converter finds TIMs in these files');
  assert.equal(entries.length, rows.length,
    `entries: ${entries.map((e) => e.name).join(' ')}\nconverter: ${rows.map((r) => `${r.file}@${r.offset}`).join(' ')}`);
  rows.forEach((row, i) => {
    const e = entries[i];
    const name = parseEntryName(e.name, row.file);
    assert.ok(name, `entry ${i}: name ${e.name} is not ${row.file}[@OFFSET]`);
    assert.equal(name.offset, row.offset, `entry ${i} (${e.name}): offset`);
    if (!row.tim) assert.ok(name.explicit, `entry ${i} (${e.name}) inside a container is named NAME@OFFSET`);
    assert.deepEqual(
      { state: e.state, kind: e.kind, size: e.size, palettes: e.palettes },
      { state: 'ok', kind: row.kind, size: row.size, palettes: row.palettes },
      `entry ${i} (${e.name})`,
    );
  });
}

// The places in VRAM a TIM's header gives: its pixels', and its palette's
// for the kinds with one.
function vramPlaces(bytes) {
  const flags = bytes.readUInt32LE(4);
  const places = [];
  let at = 8;
  if (flags & 8) {
    places.push({ what: 'palette', x: bytes.readUInt16LE(at + 4), y: bytes.readUInt16LE(at + 6) });
    at += bytes.readUInt32LE(at);
  }
  places.unshift({ what: 'pixels', x: bytes.readUInt16LE(at + 4), y: bytes.readUInt16LE(at + 6) });
  return places;
}

// The first entry is current, shown, and named in the status line with its
// kind, size and places in VRAM (tim: the first TIM's bytes, when known).
async function assertFirstShown(page, entries, tim) {
  assert.equal(await selectedIndex(page), 0, 'the first entry is selected');
  const status = await page.textContent('#status');
  assert.match(status, new RegExp(`\\b1\\b[^0-9]+\\b${entries.length}\\b`), `status "${status}" gives position 1 of ${entries.length}`);
  assert.ok(status.includes(entries[0].name) && status.includes(entries[0].kind), `status "${status}" names the entry and its kind`);
  const [w, h] = entries[0].size.split('x');
  assert.match(status, new RegExp(`\\b${w}\\s*[x×]\\s*${h}\\b`), `status "${status}" gives the size`);
  for (const place of tim ? vramPlaces(tim) : []) {
    assert.match(status, new RegExp(`\\b${place.x}\\s*[,;]\\s*${place.y}\\b`), `status "${status}" gives the ${place.what}' place in VRAM ${place.x},${place.y}`);
  }
  const [cw, ch] = [Number(w), Number(h)];
  const canvas = await page.$eval('#picture', (c) => [c.width, c.height]);
  assert.ok(canvas[0] % cw === 0 && canvas[1] % ch === 0 && canvas[0] / cw === canvas[1] / ch,
    `#picture ${canvas} holds the ${w}x${h} picture at a whole zoom`);
}

const kinds = [
  { name: '4-bit TIM', file: () => path.join(data.samples, 'face4.tim'), flat: true },
  { name: '8-bit TIM', file: () => path.join(data.samples, 'plasma8.tim'), flat: true },
  { name: '16-bit TIM', file: () => path.join(data.samples, 'rings16.tim'), flat: true },
  { name: 'real 4-bit TIM', file: () => path.join(data.real, 'psx-sdk-rs/ferris.tim'), flat: true },
  { name: 'game archive', file: () => path.join(data.samples, 'archive.bin'), flat: true },
  { name: 'game file with TIMs at unaligned offsets', file: () => inputs.game, flat: true },
  { name: 'raw CD image', file: () => inputs.disc },
];

for (const how of ['file input', 'drop']) {
  describe(`open by ${how}`, { skip }, () => {
    for (const c of kinds) {
      test(c.name, async () => {
        const p = await openPage(env);
        try {
          const file = c.file();
          if (how === 'drop') await dropFiles(p.page, [file]);
          else await chooseFiles(p.page, [file]);
          await settle(p.page);
          const entries = await listEntries(p.page);
          assertSameList(entries, [file]);
          // Where the file's offsets are the TIMs' own (not a CD image's
          // user data), the status line's places are checked too.
          const first = Number.parseInt(nativeList(file)[0].offset, 16);
          await assertFirstShown(p.page, entries, c.flat ? fs.readFileSync(file).subarray(first) : null);
          assert.deepEqual(p.errors, []);
        } finally {
          await p.close();
        }
      });
    }
  });
}

describe('several files at once', { skip }, () => {
  for (const how of ['file input', 'drop']) {
    test(`by ${how}: every file's TIMs, in the files' order`, async () => {
      const files = [path.join(data.samples, 'sunset8.tim'), inputs.disc, path.join(data.samples, 'archive.bin'),
        path.join(data.samples, 'gradient16.tim')];
      const p = await openPage(env);
      try {
        if (how === 'drop') await dropFiles(p.page, files);
        else await chooseFiles(p.page, files);
        const count = files.reduce((n, f) => n + nativeList(f).length, 0);
        await settle(p.page, { entries: count });
        assertSameList(await listEntries(p.page), files);
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }
});

describe('a dropped folder', { skip }, () => {
  // A file manager's drop of a folder carries directory entries, which a
  // DataTransfer made in a script cannot: the drop is made of stand-ins for
  // them, as the browser hands them over (a folder read in batches).
  test('every file under it, sub-folders too, in the order of their paths', async () => {
    const rings = path.join(data.samples, 'rings16.tim');
    const face = path.join(data.samples, 'face4.tim');
    const archive = path.join(data.samples, 'archive.bin');
    const tree = {
      name: 'disc', files: [
        { name: path.basename(rings), file: rings },
        { name: path.basename(inputs.game), file: inputs.game },
        { name: 'a', files: [{ name: path.basename(archive), file: archive }] },
        { name: path.basename(face), file: face },
      ],
    };
    const load = (node) => (node.files
      ? { name: node.name, files: node.files.map(load) }
      : { name: node.name, data: fs.readFileSync(node.file).toString('base64') });
    // In the order of their paths inside the folder.
    const order = [[`a/${path.basename(archive)}`, archive], ...[rings, inputs.game, face].map((f) => [path.basename(f), f])]
      .sort((x, y) => (x[0] < y[0] ? -1 : 1)).map((x) => x[1]);
    const p = await openPage(env);
    try {
      await p.page.evaluate((root) => {
        const entry = (node) => {
          if (!node.files) {
            const bin = atob(node.data);
            const bytes = Uint8Array.from(bin, (c) => c.charCodeAt(0));
            return { isFile: true, isDirectory: false, name: node.name, file: (ok) => ok(new File([bytes], node.name)) };
          }
          const children = node.files.map(entry);
          const batches = [children.slice(0, 2), children.slice(2), []];
          return { isFile: false, isDirectory: true, name: node.name,
            createReader: () => ({ readEntries: (ok) => setTimeout(() => ok(batches.shift() || []), 5) }) };
        };
        const item = { kind: 'file', webkitGetAsEntry: () => entry(root), getAsFile: () => null };
        const dataTransfer = { types: ['Files'], items: [item], files: [], dropEffect: 'none' };
        for (const type of ['dragenter', 'dragover', 'drop']) {
          const e = new Event(type, { bubbles: true, cancelable: true });
          Object.defineProperty(e, 'dataTransfer', { value: dataTransfer });
          document.body.dispatchEvent(e);
        }
      }, load(tree));
      const count = order.reduce((n, f) => n + nativeList(f).length, 0);
      await settle(p.page, { entries: count });
      assertSameList(await listEntries(p.page), order);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});

// Damaged TIMs are refused with the converter's reason.
const damaged = [
  'fuzz/corpus/refused-zero-width.tim', 'fuzz/corpus/refused-negative-height.tim',
  'fuzz/corpus/refused-short-pixels.tim', 'fuzz/corpus/refused-short-palette.tim',
  'fuzz/corpus/refused-clut-past-end.tim', 'fuzz/corpus/refused-flags-10.tim',
  'tests/data/real/psn00bsdk/bunpattern.tim',
];

describe('bad input', { skip }, () => {
  test('damaged TIMs opened together: each refused with the converter\'s reason; the page opens the next file', async () => {
    const files = damaged.map((rel) => path.join(data.samples, '..', rel));
    const reasons = files.map((file) => {
      const r = convert(['--list', file]);
      assert.notEqual(r.status, 0, `the converter refuses ${file}`);
      return r.stderr.trim().split('\n').pop().slice(`kuvro-convert: ${file}: `.length);
    });
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, files);
      await settle(p.page, { entries: files.length });
      const entries = await listEntries(p.page);
      assert.equal(entries.length, files.length);
      entries.forEach((e, i) => {
        assert.equal(e.state, 'error', `${files[i]}: refused`);
        assert.ok(e.text.includes(reasons[i]), `"${e.text}" gives the reason "${reasons[i]}"`);
      });
      await chooseFiles(p.page, [path.join(data.samples, 'house4.tim')]);
      await p.page.waitForFunction(() => [...document.querySelectorAll('#list .tim-item')]
        .some((e) => e.dataset.state === 'ok'), null, { timeout: 15000 });
      await settle(p.page);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });

  for (const c of [{ name: 'an empty file', file: () => inputs.empty }, { name: 'a file without a TIM', file: () => inputs.noise }]) {
    test(`${c.name}: one entry saying it holds no TIM`, async () => {
      const file = c.file();
      assert.deepEqual(nativeList(file), []);
      const p = await openPage(env);
      try {
        await chooseFiles(p.page, [file]);
        await settle(p.page);
        const entries = await listEntries(p.page);
        assert.equal(entries.length, 1);
        assert.equal(entries[0].state, 'empty');
        assert.ok(entries[0].text.includes(path.basename(file, '.bin')), `"${entries[0].text}" names the file`);
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }
});
