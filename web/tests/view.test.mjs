// The picture: moving through the list with buttons and keys, palettes and
// transparency, and zoom shown pixel for pixel.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { tim16, write, writeInputs } from './lib/fixtures.mjs';
import {
  choose, chooseFiles, compareZoomed, data, listEntries, nativeOutputs, openPage, pick, pictureShot, selectedIndex,
  settle, setUp,
} from './lib/harness.mjs';
import { readPng } from './lib/png.mjs';

const env = await setUp();
const skip = env.skip;
let inputs;
before(() => {
  if (!skip) inputs = writeInputs(env.tmp, path.resolve(data.samples, '..'));
});
after(() => env.tearDown?.());

// Moves from the first entry of the CD image's list and where each ends;
// at the ends a move stays where it is, as in the desktop viewer.
const moves = [
  ['first', 0], ['prev', 0], ['back5', 0], ['next', 1], ['fwd5', 6], ['back5', 1], ['back5', 0],
  ['last', 'end'], ['next', 'end'], ['fwd5', 'end'], ['prev', 'end-1'], ['fwd5', 'end'], ['back5', 'end-5'],
  ['fwd5', 'end'], ['first', 0],
];
const keys = { first: 'Home', back5: 'PageUp', prev: 'ArrowLeft', next: 'ArrowRight', fwd5: 'PageDown', last: 'End' };

describe('moves', { skip }, () => {
  for (const how of ['buttons', 'keys']) {
    test(`by ${how}: each move and its ends`, async () => {
      const p = await openPage(env);
      try {
        await chooseFiles(p.page, [inputs.disc]);
        await settle(p.page);
        const entries = await listEntries(p.page);
        const last = entries.length - 1;
        assert.ok(last >= 12, 'enough entries for five-steps that do not reach an end');
        const at = (where) => (where === 'end' ? last : where === 'end-1' ? last - 1 : where === 'end-5' ? last - 5 : where);
        await choose(p.page, { alpha: 'none' });
        // Every picture of the image as the converter writes it, by entry name.
        const pictures = nativeOutputs(env, inputs.disc, ['--scan', '-t', 'png', '-a', 'none', '-c', '0']);
        for (const [move, where] of moves) {
          if (how === 'keys') {
            await p.page.evaluate(() => document.activeElement?.blur());
            await p.page.keyboard.press(keys[move]);
          } else {
            await p.page.click(`#${move}`);
          }
          await settle(p.page);
          const want = at(where);
          assert.equal(await selectedIndex(p.page), want, `${move} ends at ${want}`);
          const status = await p.page.textContent('#status');
          assert.match(status, new RegExp(`\\b${want + 1}\\b[^0-9]+\\b${entries.length}\\b`), `${move}: status "${status}"`);
          assert.ok(status.includes(entries[want].name), `${move}: status "${status}" names ${entries[want].name}`);
          const [w, h] = entries[want].size.split('x').map(Number);
          const [cw, ch] = await p.page.$eval('#picture', (c) => [c.width, c.height]);
          assert.ok(cw % w === 0 && ch % h === 0 && cw / w === ch / h, `${move}: #picture ${cw}x${ch} shows ${w}x${h}`);
          // The picture drawn is this entry's, pixel for pixel.
          const drawn = Buffer.from(await p.page.$eval('#picture', (c) => {
            const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            let text = '';
            for (let i = 0; i < data.length; i += 8192) text += String.fromCharCode(...data.subarray(i, i + 8192));
            return btoa(text);
          }), 'base64');
          const picture = readPng(pictures[`${entries[want].name}.png`]);
          const scale = cw / w;
          let same = true;
          for (let y = 0; y < h && same; y++) {
            for (let x = 0; x < w && same; x++) {
              const d = ((y * scale) * cw + x * scale) * 4;
              const r = (y * w + x) * 4;
              same = [0, 1, 2, 3].every((k) => drawn[d + k] === picture.rgba[r + k]);
            }
          }
          assert.ok(same, `${move}: #picture holds ${entries[want].name}'s pixels`);
        }
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }

  test('a click on an entry makes it current; the arrows up and down in the list move', async () => {
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, [inputs.disc]);
      await settle(p.page);
      const entries = await listEntries(p.page);
      for (const i of [3, entries.length - 1, 0]) {
        await pick(p.page, i);
        assert.equal(await selectedIndex(p.page), i);
        assert.ok((await p.page.textContent('#status')).includes(entries[i].name));
      }
      await pick(p.page, 4);
      await p.page.focus('#list');
      for (const [key, want] of [['ArrowDown', 5], ['ArrowDown', 6], ['ArrowUp', 5]]) {
        await p.page.keyboard.press(key);
        await settle(p.page);
        assert.equal(await selectedIndex(p.page), want, `${key} in the list`);
      }
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});

// Pictures of the archive's first TIM (four palettes) and of sprites with
// transparent and half-transparent colours, each against the converter's PNG
// of the same options.
const looks = [
  { name: 'archive, palette 0', file: 'samples/archive.bin', entry: 0, palette: 0, alpha: 'none' },
  { name: 'archive, palette 1', file: 'samples/archive.bin', entry: 0, palette: 1, alpha: 'none' },
  { name: 'archive, palette 3, black', file: 'samples/archive.bin', entry: 0, palette: 3, alpha: 'black' },
  { name: 'archive, palette 0, black', file: 'samples/archive.bin', entry: 0, palette: 0, alpha: 'black' },
  { name: 'archive, 16-bit, stp', file: 'samples/archive.bin', entry: 2, alpha: 'stp' },
  { name: 'ball16c, stp', file: 'tests/data/real/psn00bsdk/ball16c.tim', entry: 0, alpha: 'stp' },
  { name: 'hatkid, black', file: 'tests/data/real/psn00bsdk/hatkid.tim', entry: 0, alpha: 'black' },
  { name: 'hatkid, stp', file: 'tests/data/real/psn00bsdk/hatkid.tim', entry: 0, alpha: 'stp' },
];

function reference(file, { entry, palette = 0, alpha }, entries) {
  const container = !file.endsWith('.tim');
  const out = nativeOutputs(env, file, [...(container ? ['--scan'] : []), '-t', 'png', '-a', alpha, '-c', String(palette)]);
  const stem = path.basename(file).replace(/\.[^.]*$/, '');
  const name = container ? `${stem}@${entries[entry].name.split('@')[1]}.png` : `${stem}.png`;
  assert.ok(out[name], `the converter wrote ${name}`);
  return readPng(out[name]);
}

describe('palette and transparency', { skip }, () => {
  test('each choice shows the converter\'s picture; the choices change what is shown', async () => {
    const shown = {};
    for (const file of [...new Set(looks.map((l) => l.file))]) {
      const p = await openPage(env);
      try {
        const full = path.join(data.samples, '..', file);
        await chooseFiles(p.page, [full]);
        await settle(p.page);
        const entries = await listEntries(p.page);
        await choose(p.page, { zoom: 1 });
        for (const look of looks.filter((l) => l.file === file)) {
          await pick(p.page, look.entry);
          const disabled = await p.page.$eval('#palette', (s) => s.disabled);
          assert.equal(disabled, entries[look.entry].kind === '16-bit', `${look.name}: #palette disabled only for 16-bit`);
          if (look.palette !== undefined) {
            const options = await p.page.$$eval('#palette option', (o) => o.map((e) => e.value));
            assert.deepEqual(options, [...Array(Number(entries[look.entry].palettes)).keys()].map(String), `${look.name}: palettes`);
          }
          await choose(p.page, { palette: look.palette, alpha: look.alpha });
          const picture = reference(full, look, entries);
          const shot = await pictureShot(p.page);
          assert.deepEqual(compareZoomed(shot, picture, 1), [], look.name);
          // Where the picture is transparent the checkerboard shows, not its black.
          let clear = 0;
          let half = 0;
          let halfDiffer = 0;
          for (let i = 0; i < picture.width * picture.height; i++) {
            const a = picture.rgba[i * 4 + 3];
            const s = shot.rgba.slice(i * 4, i * 4 + 3);
            if (a === 0) {
              clear++;
              assert.ok(s[0] + s[1] + s[2] > 0, `${look.name}: transparent pixel ${i} shows black`);
            } else if (a < 255) {
              half++;
              if ([0, 1, 2].some((k) => s[k] !== picture.rgba[i * 4 + k])) halfDiffer++;
            }
          }
          if (look.alpha === 'none') assert.equal(clear + half, 0);
          if (half) assert.ok(halfDiffer >= half * 0.9, `${look.name}: ${halfDiffer} of ${half} half-transparent pixels blended`);
          shown[look.name] = Buffer.from(shot.rgba).toString('base64');
        }
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    }
    assert.notEqual(shown['archive, palette 0'], shown['archive, palette 1'], 'another palette, another picture');
    assert.notEqual(shown['archive, palette 0'], shown['archive, palette 0, black'], 'black transparent changes the picture');
    assert.notEqual(shown['hatkid, black'], shown['hatkid, stp'], 'stp changes the picture');
  });
});

describe('zoom', { skip }, () => {
  for (const c of [
    { name: '4-bit 64x64, opaque', file: 'samples/face4.tim', alpha: 'none' },
    { name: '16-bit 101x75 (odd width), transparent black', file: 'samples/rings16.tim', alpha: 'black' },
  ]) {
    test(`${c.name}: 1x to 8x pixel for pixel`, async () => {
      const full = path.join(data.samples, '..', c.file);
      const picture = reference(full, { entry: 0, alpha: c.alpha }, []);
      const p = await openPage(env);
      try {
        await chooseFiles(p.page, [full]);
        await settle(p.page);
        await choose(p.page, { alpha: c.alpha });
        const rendering = await p.page.$eval('#picture', (e) => getComputedStyle(e).imageRendering);
        assert.equal(rendering, 'pixelated');
        for (let zoom = 1; zoom <= 8; zoom++) {
          await choose(p.page, { zoom });
          const shot = await pictureShot(p.page);
          assert.deepEqual(compareZoomed(shot, picture, zoom), [], `at ${zoom}x`);
        }
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }
});

describe('on a phone', { skip }, () => {
  test('a narrow touch screen: the controls within its width, taps move, a wide picture fits', async () => {
    const wide = write(env.tmp, 'wide.tim', tim16(800, 300, (x, y) => ((x >> 3) & 31) | (((y >> 3) & 31) << 5) | 0x8000));
    const p = await openPage(env, { phone: true });
    try {
      await chooseFiles(p.page, [wide, path.join(data.samples, 'archive.bin')]);
      await settle(p.page, { entries: 4 });
      await choose(p.page, { zoom: 'fit' });
      const width = 390;
      const within = (box) => box && box.width > 0 && box.x >= 0 && box.x + box.width <= width;
      for (const id of ['open', 'first', 'prev', 'next', 'last', 'zoom', 'alpha', 'save-png']) {
        const box = await p.page.locator(`#${id}`).boundingBox();
        assert.ok(within(box), `#${id} at ${JSON.stringify(box)} lies within the screen`);
      }
      for (const [move, want] of [['next', 1], ['last', 3], ['prev', 2], ['first', 0]]) {
        await p.page.tap(`#${move}`);
        await settle(p.page);
        assert.equal(await selectedIndex(p.page), want, `a tap on #${move}`);
      }
      const box = await p.page.locator('#picture').boundingBox();
      assert.ok(within(box), `the 800 x 300 picture at ${JSON.stringify(box)} fits the screen`);
      assert.ok(Math.abs(box.width / box.height - 800 / 300) < 0.02, `its shape kept: ${box.width} x ${box.height}`);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});
