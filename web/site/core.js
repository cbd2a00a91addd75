// The Kuvro core: the converter's scanner, decoder and PNG coding compiled
// to WebAssembly (kuvro-core.wasm), for use inside a worker. Files are read
// with FileReaderSync a slice at a time, never whole.

import createKuvroCore from './kuvro-core.js';

const KINDS = { 2: '16-bit', 8: '4-bit', 9: '8-bit' };
const ALPHAS = { none: 0, black: 1, stp: 2 };
const WANTS = { info: 0, rgba: 1, png: 2, bmp: 3 };
// How often a scan tells of its progress, in milliseconds.
const PROGRESS_EVERY = 100;
// Reads this large or larger count as the scan's progress (the smaller ones
// are headers looked at ahead).
const PROGRESS_READ = 64 * 1024;

// Loads kuvro-core.wasm from beside this file.
export async function loadCore() {
  return new Core(await createKuvroCore());
}

// A refusal: the converter's reason, in English.
export class Refusal extends Error {
  constructor(reason, info = null) {
    super(reason);
    this.reason = reason;
    this.info = info;
  }
}

export class Core {
  constructor(module) {
    this.module = module;
    this.heapBytes = module.HEAPU8.length;
    module.kuvroRead = () => false;
    module.kuvroFound = () => {};
  }

  // Scans blob (a File or Blob) for TIMs exactly like kuvro-convert --scan:
  // raw 2352-byte CD images by their Mode 1 and Mode 2 Form 1 user data,
  // anything else as it is. onFound(tim) for each TIM in order, with tim
  // { offset, kind, width, height, palettes, bytes, extents } (extents:
  // [rawOffset, length] runs of the blob that joined are the bytes to
  // decode); onProgress(done, total) now and then. Returns the number
  // found; throws a Refusal when the blob cannot be read to the end.
  scan(blob, onFound, onProgress) {
    const module = this.module;
    const reader = new FileReaderSync();
    const total = blob.size;
    let done = 0;
    let reported = -Infinity;
    // An exception of onFound or onProgress must not unwind through the
    // core, which would keep the scan's memory: it ends the scan as a read
    // that fails would, and is thrown again after.
    let thrown = null;
    const call = (callback, ...args) => {
      try {
        callback?.(...args);
      } catch (error) {
        thrown ??= error;
      }
    };
    module.kuvroRead = (offset, out, count) => {
      if (thrown)
        return false;
      let bytes;
      try {
        bytes = new Uint8Array(reader.readAsArrayBuffer(blob.slice(offset, offset + count)));
      } catch (error) {
        return false;
      }
      if (bytes.length !== count)
        return false;
      module.HEAPU8.set(bytes, out);
      if (count >= PROGRESS_READ && offset + count > done) {
        done = offset + count;
        const now = performance.now();
        if (onProgress && now - reported >= PROGRESS_EVERY) {
          reported = now;
          call(onProgress, done, total);
        }
      }
      return true;
    };
    module.kuvroFound = (offset, kind, width, height, palettes, bytes, extents, count) => {
      const words = module.HEAPF64;
      const extentsAt = extents / 8;
      const runs = [];
      for (let i = 0; i < count; ++i)
        runs.push([words[extentsAt + 2 * i], words[extentsAt + 2 * i + 1]]);
      call(onFound, { offset, kind: KINDS[kind], width, height, palettes, bytes, extents: runs });
    };
    let found;
    try {
      found = module._kuvro_scan(total);
    } finally {
      module.kuvroRead = () => false;
      module.kuvroFound = () => {};
    }
    if (thrown)
      throw thrown;
    if (found === -1)
      throw new Refusal('cannot be read');
    if (found === -2)
      throw new Refusal('out of memory');
    if (onProgress)
      onProgress(total, total);
    return found;
  }

  // The TIM in bytes (a Uint8Array) decoded for want ('info', 'rgba', 'png'
  // or 'bmp') with palette and alpha ('none', 'black', 'stp'):
  // { ok: true, info, data } (data: a Uint8Array of its own, null for
  // 'info') or { ok: false, reason, info } (info null unless the TIM itself
  // was accepted).
  decode(bytes, want, palette = 0, alpha = 'none') {
    const module = this.module;
    const at = module._kuvro_alloc(bytes.length);
    if (at === 0)
      return { ok: false, reason: `out of memory (the page has ${this.heapBytes / 1048576} MiB)`, info: null };
    module.HEAPU8.set(bytes, at);
    const refused = module._kuvro_decode(at, bytes.length, WANTS[want] ?? -1, palette | 0, ALPHAS[alpha] ?? 0);
    const info = this._info();
    if (refused) {
      let reason = this._reason();
      if (reason === 'out of memory')
        reason += ` (the page has ${this.heapBytes / 1048576} MiB)`;
      return { ok: false, reason, info: info.width ? info : null };
    }
    let data = null;
    if (want !== 'info') {
      const from = module._kuvro_result();
      data = module.HEAPU8.slice(from, from + module._kuvro_result_size());
    }
    return { ok: true, info, data };
  }

  // { ok: true, kind, width, height, palettes, pixelX, pixelY, clutX, clutY }
  // (clutX and clutY only for the 4-bit and 8-bit kinds), or { ok: false,
  // reason }.
  info(bytes) {
    const result = this.decode(bytes, 'info');
    return result.ok ? { ok: true, ...result.info } : { ok: false, reason: result.reason };
  }

  // width x height x 4 bytes of red, green, blue and alpha, top row first:
  // the colours and alpha of the PNG that png() makes. Throws a Refusal.
  rgba(bytes, palette = 0, alpha = 'none') {
    const data = this._data(bytes, 'rgba', palette, alpha);
    return new Uint8ClampedArray(data.buffer, data.byteOffset, data.length);
  }

  // The bytes of kuvro-convert -t png -a ALPHA -c PALETTE. Throws a Refusal.
  png(bytes, palette = 0, alpha = 'none') {
    return this._data(bytes, 'png', palette, alpha);
  }

  // The bytes of kuvro-convert -t bmp -c PALETTE. Throws a Refusal.
  bmp(bytes, palette = 0) {
    return this._data(bytes, 'bmp', palette, 'none');
  }

  _data(bytes, want, palette, alpha) {
    const result = this.decode(bytes, want, palette, alpha);
    if (!result.ok)
      throw new Refusal(result.reason, result.info);
    return result.data;
  }

  _info() {
    const module = this.module;
    const words = module.HEAP32.subarray(module._kuvro_info() / 4, module._kuvro_info() / 4 + 8);
    const info = {
      kind: KINDS[words[0]],
      width: words[1],
      height: words[2],
      palettes: words[3],
      pixelX: words[4],
      pixelY: words[5],
    };
    if (words[0] === 8 || words[0] === 9) {
      info.clutX = words[6];
      info.clutY = words[7];
    }
    return info;
  }

  _reason() {
    const module = this.module;
    const from = module._kuvro_reason();
    const end = module.HEAPU8.indexOf(0, from);
    return new TextDecoder().decode(module.HEAPU8.subarray(from, end));
  }
}
