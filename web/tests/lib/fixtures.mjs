// Files made at test time: a game container with TIMs at unaligned offsets, raw
// CD images (2352-byte sectors of Mode 1, Mode 2 Form 1 and Form 2), and a
// sparse raw image of about 1 GiB.
import fs from 'node:fs';
import path from 'node:path';

export const SECTOR = 2352;
const USER = 2048;
const FORM2_USER = 2324;
const SYNC = Buffer.from([0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00]);

const bcd = (n) => ((Math.floor(n / 10) << 4) | n % 10);

// One raw sector: kind 'm1' (Mode 1), 'f1' (Mode 2 Form 1), 'f2' (Form 2)
// with its user data (zero-padded), at sector number lba.
export function sector(kind, lba, user = Buffer.alloc(0)) {
  const s = Buffer.alloc(SECTOR);
  SYNC.copy(s, 0);
  const at = lba + 150;
  s[12] = bcd(Math.floor(at / 4500));
  s[13] = bcd(Math.floor(at / 75) % 60);
  s[14] = bcd(at % 75);
  if (kind === 'm1') {
    s[15] = 1;
    user.copy(s, 16, 0, Math.min(user.length, USER));
  } else {
    s[15] = 2;
    const submode = kind === 'f2' ? 0x20 | 0x04 : 0x08;
    for (const base of [16, 20]) {
      s[base + 1] = 1; // channel
      s[base + 2] = submode;
    }
    user.copy(s, 24, 0, Math.min(user.length, kind === 'f2' ? FORM2_USER : USER));
  }
  return s;
}

// A raw image carrying data (the user data stream) in its data sectors,
// which follow pattern ('m1', 'f1' or 'f2' per sector, repeated); each Form 2
// sector carries form2Payload (a TIM that must not be found). The last
// sector is always a data sector.
export function cdImage(data, pattern = ['f1', 'f1', 'f2', 'm1'], form2Payload = Buffer.alloc(0)) {
  const sectors = [];
  let used = 0;
  for (let lba = 0; used < data.length || sectors.length === 0; lba++) {
    const kind = pattern[lba % pattern.length];
    if (kind === 'f2') {
      sectors.push(sector('f2', lba, form2Payload));
    } else {
      sectors.push(sector(kind, lba, data.subarray(used, used + USER)));
      used += USER;
    }
  }
  return Buffer.concat(sectors);
}

// A game file: a small header, then each of parts at its own offset, junk
// bytes between.
export function container(parts) {
  const chunks = [Buffer.from('KVRODATA\x00\x00\x00\x00', 'latin1')];
  let seed = 12345;
  const junk = (n) => {
    const b = Buffer.alloc(n);
    for (let i = 0; i < n; i++) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      b[i] = seed >>> 24;
    }
    return b;
  };
  // TIMs are found at offsets that are multiples of 4; these are not
  // otherwise aligned.
  let at = chunks[0].length;
  parts.forEach((part, i) => {
    const gap = 36 + i * 100 + ((4 - ((at + 36 + i * 100) % 4)) % 4);
    chunks.push(junk(gap), part);
    at += gap + part.length;
  });
  chunks.push(junk(64));
  return Buffer.concat(chunks);
}

// A 16-bit TIM of width x height whose colours follow fill(x, y) -> word.
export function tim16(width, height, fill) {
  const pixels = Buffer.alloc(width * height * 2);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) pixels.writeUInt16LE(fill(x, y) & 0xffff, (y * width + x) * 2);
  const head = Buffer.alloc(8 + 12);
  head.writeUInt32LE(0x10, 0);
  head.writeUInt32LE(2, 4);
  head.writeUInt32LE(12 + pixels.length, 8);
  head.writeUInt16LE(0, 12);
  head.writeUInt16LE(0, 14);
  head.writeUInt16LE(width, 16);
  head.writeUInt16LE(height, 18);
  return Buffer.concat([head, pixels]);
}

// The size of a raw image of about 1 GiB (whole sectors).
export const GIB_IMAGE_BYTES = Math.ceil(2 ** 30 / SECTOR) * SECTOR;

// A sparse raw image of GIB_IMAGE_BYTES: its first and last sectors and a few
// in between are data sectors holding tims (one of them across two sectors);
// everything else is zeros, sectors that carry no data.
export function writeSparseImage(file, tims) {
  const count = GIB_IMAGE_BYTES / SECTOR;
  const fd = fs.openSync(file, 'w');
  try {
    fs.ftruncateSync(fd, GIB_IMAGE_BYTES);
    const put = (lba, kind, user) => fs.writeSync(fd, sector(kind, lba, user), 0, SECTOR, lba * SECTOR);
    put(0, 'f1', tims[0]);
    const lbas = [Math.floor(count / 3), Math.floor(count / 2), count - 1000];
    // The second TIM starts near the end of one sector and ends in the next.
    const across = Buffer.concat([Buffer.alloc(USER - 96), tims[1]]);
    for (let i = 0; i * USER < across.length; i++) put(lbas[0] + i, 'm1', across.subarray(i * USER, (i + 1) * USER));
    put(lbas[1], 'f2', tims[2]);
    put(lbas[2], 'f1', tims[2]);
    put(count - 1, 'f1', Buffer.alloc(0));
  } finally {
    fs.closeSync(fd);
  }
}

export function write(dir, name, bytes) {
  const file = path.join(dir, name);
  fs.writeFileSync(file, bytes);
  return file;
}

// The TIM files every test set draws from: the samples, then the real
// pictures the converter reads.
export function timFiles(repo) {
  const samples = ['face4', 'house4', 'plasma8', 'sunset8', 'gradient16', 'colourbars16', 'rings16']
    .map((n) => path.join(repo, 'samples', `${n}.tim`));
  const real = [
    'psn00bsdk/ball16c', 'psn00bsdk/bungirl', 'psn00bsdk/celmapi', 'psn00bsdk/clktower', 'psn00bsdk/dbugfont',
    'psn00bsdk/font', 'psn00bsdk/hatkid', 'psn00bsdk/lamelotl16c', 'psn00bsdk/n00blogo-pixel',
    'psn00bsdk/petscum16c', 'psn00bsdk/texture', 'psx-sdk-rs/ferris', 'psx-sdk-rs/font',
  ].map((n) => path.join(repo, 'tests/data/real', `${n}.tim`));
  return [...samples, ...real];
}

// Writes the made-up inputs into dir: game.bin (a container of TIMs at unaligned
// offsets), disc.bin (a raw CD image of every TIM, many across sector
// borders, Form 2 sectors between carrying a TIM that does not count),
// empty.bin and noise.bin (no TIM). Returns their paths.
export function writeInputs(dir, repo) {
  const tims = timFiles(repo).map((f) => fs.readFileSync(f));
  const game = write(dir, 'game.bin', container(tims.slice(0, 5)));
  const stream = container(tims);
  const disc = write(dir, 'disc.bin', cdImage(stream, ['f1', 'f1', 'f2', 'm1', 'f1'], tims[7]));
  const empty = write(dir, 'empty.bin', Buffer.alloc(0));
  const noise = Buffer.alloc(100000);
  let seed = 99;
  for (let i = 0; i < noise.length; i++) {
    seed = (seed * 1664525 + 1013904223) >>> 0;
    noise[i] = seed >>> 24;
  }
  return { game, disc, empty, noise: write(dir, 'noise.bin', noise) };
}
