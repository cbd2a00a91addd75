// Opening files through the file input and by dropping them: every kind the
// page reads gives the list kuvro-convert --scan --list gives; bad input is
// said in the list and leaves the page working.
import assert from 'node:assert/strict';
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

// The first entry is current, shown, and named in the status line.
async function assertFirstShown(page, entries) {
  assert.equal(await selectedIndex(page), 0, 'the first entry is selected');
  const status = await page.textContent('#status');
  assert.match(status, new RegExp(`\\b1\\b[^0-9]+\\b${entries.length}\\b`), `status "${status}" gives position 1 of ${entries.length}`);
  const [w, h] = entries[0].size.split('x').map(Number);
  const canvas = await page.$eval('#picture', (c) => [c.width, c.height]);
  assert.ok(canvas[0] % w === 0 && canvas[1] % h === 0 && canvas[0] / w === canvas[1] / h,
    `#picture ${canvas} holds the ${w}x${h} picture at a whole zoom`);
}

const kinds = [
  { name: '4-bit TIM', file: () => path.join(data.samples, 'face4.tim') },
  { name: '8-bit TIM', file: () => path.join(data.samples, 'plasma8.tim') },
  { name: '16-bit TIM', file: () => path.join(data.samples, 'rings16.tim') },
  { name: 'game archive', file: () => path.join(data.samples, 'archive.bin') },
  { name: 'game file with TIMs at unaligned offsets', file: () => inputs.game },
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
          await assertFirstShown(p.page, entries);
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

// Damaged TIMs are refused with the converter's reason.
const damaged = [
  'fuzz/corpus/refused-zero-width.tim', 'fuzz/corpus/refused-negative-height.tim',
  'fuzz/corpus/refused-short-pixels.tim', 'fuzz/corpus/refused-short-palette.tim',
  'fuzz/corpus/refused-clut-past-end.tim', 'fuzz/corpus/refused-flags-10.tim',
  'tests/data/real/psn00bsdk/bunpattern.tim',
];

describe('bad input', { skip }, () => {
  for (const rel of damaged) {
    test(`damaged TIM ${path.basename(rel)}: refused with the reason, the page still opens the next file`, async () => {
      const file = path.join(data.samples, '..', rel);
      const r = convert(['--list', file]);
      assert.notEqual(r.status, 0, 'the converter refuses it');
      const reason = r.stderr.trim().split('\n').pop().slice(`kuvro-convert: ${file}: `.length);
      const p = await openPage(env);
      try {
        await chooseFiles(p.page, [file]);
        await settle(p.page);
        const entries = await listEntries(p.page);
        assert.equal(entries.length, 1);
        assert.equal(entries[0].state, 'error');
        assert.ok(entries[0].text.includes(reason), `"${entries[0].text}" gives the reason "${reason}"`);
        await chooseFiles(p.page, [path.join(data.samples, 'house4.tim')]);
        await p.page.waitForFunction(() => [...document.querySelectorAll('#list .tim-item')]
          .some((e) => e.dataset.state === 'ok'), null, { timeout: 15000 });
        await settle(p.page);
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }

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
