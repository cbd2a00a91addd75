// A small PNG reader for comparing pictures: every colour type at bit depths
// 1 to 16, tRNS, no interlacing. Gives 8-bit RGBA.
import zlib from 'node:zlib';

const channels = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Returns { width, height, rgba: Uint8Array }.
export function readPng(buffer) {
  const sig = Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]);
  if (!buffer.subarray(0, 8).equals(sig)) throw new Error('not a PNG');
  let at = 8;
  let ihdr;
  let plte;
  let trns;
  const idat = [];
  while (at < buffer.length) {
    const length = buffer.readUInt32BE(at);
    const type = buffer.toString('latin1', at + 4, at + 8);
    const data = buffer.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') ihdr = data;
    else if (type === 'PLTE') plte = data;
    else if (type === 'tRNS') trns = data;
    else if (type === 'IDAT') idat.push(data);
    else if (type === 'IEND') break;
    at += 12 + length;
  }
  const width = ihdr.readUInt32BE(0);
  const height = ihdr.readUInt32BE(4);
  const depth = ihdr[8];
  const colour = ihdr[9];
  if (ihdr[12] !== 0) throw new Error('interlaced PNG');
  const bpp = (channels[colour] * depth) / 8;
  const stride = Math.ceil((width * channels[colour] * depth) / 8);
  const step = Math.max(1, Math.round(bpp));
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const rows = Buffer.alloc(stride * height);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const row = rows.subarray(y * stride, (y + 1) * stride);
    for (let x = 0; x < stride; x++) {
      const a = x >= step ? row[x - step] : 0;
      const b = prev[x];
      const c = x >= step ? prev[x - step] : 0;
      const add = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      row[x] = (src[x] + add) & 255;
    }
    prev = row;
  }
  const rgba = new Uint8Array(width * height * 4);
  const sample = (row, i) => {
    if (depth === 16) return row[i * 2];
    if (depth === 8) return row[i];
    const perByte = 8 / depth;
    const byte = row[Math.floor(i / perByte)];
    const shift = 8 - depth * ((i % perByte) + 1);
    return (byte >> shift) & ((1 << depth) - 1);
  };
  const sample16 = (row, i) => (depth === 16 ? row.readUInt16BE(i * 2) : -1);
  const scale = (v) => (depth >= 8 ? v : Math.round((v * 255) / ((1 << depth) - 1)));
  for (let y = 0; y < height; y++) {
    const row = rows.subarray(y * stride, (y + 1) * stride);
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      const n = channels[colour];
      let r;
      let g;
      let b;
      let a = 255;
      if (colour === 3) {
        const index = sample(row, x);
        r = plte[index * 3];
        g = plte[index * 3 + 1];
        b = plte[index * 3 + 2];
        if (trns && index < trns.length) a = trns[index];
      } else if (colour === 0 || colour === 4) {
        r = g = b = scale(sample(row, x * n));
        if (colour === 4) a = scale(sample(row, x * n + 1));
        else if (trns && sample16(row, x) === trns.readUInt16BE(0)) a = 0;
        else if (trns && depth < 16 && sample(row, x) === trns.readUInt16BE(0)) a = 0;
      } else {
        r = sample(row, x * n);
        g = sample(row, x * n + 1);
        b = sample(row, x * n + 2);
        if (colour === 6) a = sample(row, x * n + 3);
        else if (trns) {
          const same = depth === 16
            ? [0, 1, 2].every((k) => row.readUInt16BE((x * n + k) * 2) === trns.readUInt16BE(k * 2))
            : [r, g, b].every((v, k) => v === trns.readUInt16BE(k * 2));
          if (same) a = 0;
        }
      }
      rgba[o] = r;
      rgba[o + 1] = g;
      rgba[o + 2] = b;
      rgba[o + 3] = a;
    }
  }
  return { width, height, rgba };
}
