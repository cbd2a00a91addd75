// The page's worker (a module worker): scans files and decodes TIMs with
// the Kuvro core, one request after another. Every request carries an id,
// and gets exactly one answer with it ('done', 'error' or 'result'); a scan
// also sends 'found' batches and 'progress' before its answer. A scan is
// cancelled by terminating its worker.
//
//   {id, type: 'scan', file}
//     -> {id, type: 'found', tims: [...]}, {id, type: 'progress', done, total}
//     -> {id, type: 'done', count} | {id, type: 'error', reason}
//   {id, type: 'decode', blob, extents, palette, alpha, want}
//     (extents null: the blob is a whole TIM file; want 'info', 'rgba',
//     'png' or 'bmp')
//     -> {id, type: 'result', ok, reason, info, data}

import { loadCore } from './core.js';

// Found TIMs go out in batches of this many, or sooner after a while.
const BATCH = 256;
const BATCH_EVERY = 100; // milliseconds

const core = loadCore();

self.onmessage = async (event) => {
  const request = event.data;
  let loaded;
  try {
    loaded = await core;
  } catch (error) {
    answerFailure(request, `the core could not be loaded: ${error}`);
    return;
  }
  try {
    if (request.type === 'scan')
      scan(loaded, request);
    else if (request.type === 'decode')
      decode(loaded, request);
    else
      answerFailure(request, `unknown request ${request.type}`);
  } catch (error) {
    answerFailure(request, error.reason ?? String(error.message ?? error));
  }
};

function answerFailure(request, reason) {
  if (request.type === 'decode')
    postMessage({ id: request.id, type: 'result', ok: false, reason, info: null, data: null });
  else
    postMessage({ id: request.id, type: 'error', reason });
}

function scan(loaded, { id, file }) {
  let batch = [];
  let sent = performance.now();
  const flush = () => {
    if (batch.length !== 0)
      postMessage({ id, type: 'found', tims: batch });
    batch = [];
    sent = performance.now();
  };
  try {
    const count = loaded.scan(
      file,
      (tim) => {
        batch.push(tim);
        if (batch.length >= BATCH || performance.now() - sent >= BATCH_EVERY)
          flush();
      },
      (done, total) => {
        flush();
        postMessage({ id, type: 'progress', done, total });
      });
    flush();
    postMessage({ id, type: 'done', count });
  } catch (error) {
    flush();
    throw error;
  }
}

// The bytes of a TIM: the whole blob, or its extents joined.
function readBytes(blob, extents) {
  const reader = new FileReaderSync();
  if (!extents)
    return new Uint8Array(reader.readAsArrayBuffer(blob));
  let length = 0;
  for (const [, count] of extents)
    length += count;
  const bytes = new Uint8Array(length);
  if (extents.length === 0)
    return bytes;
  // One read from the first run to the end of the last: the runs of a CD
  // image's TIM lie close together.
  const start = extents[0][0];
  const end = extents[extents.length - 1][0] + extents[extents.length - 1][1];
  const span = new Uint8Array(reader.readAsArrayBuffer(blob.slice(start, end)));
  let at = 0;
  for (const [offset, count] of extents) {
    if (offset < start || offset + count > start + span.length)
      throw new Error('cannot be read');
    bytes.set(span.subarray(offset - start, offset - start + count), at);
    at += count;
  }
  return bytes;
}

function decode(loaded, { id, blob, extents, palette, alpha, want }) {
  // A file larger than the core's whole heap is not read at all.
  if (!extents && blob.size > loaded.heapBytes) {
    answerFailure({ id, type: 'decode' }, `out of memory (the page has ${loaded.heapBytes / 1048576} MiB)`);
    return;
  }
  let bytes;
  try {
    bytes = readBytes(blob, extents);
  } catch (error) {
    answerFailure({ id, type: 'decode' }, 'cannot be read');
    return;
  }
  const result = loaded.decode(bytes, want, palette ?? 0, alpha ?? 'none');
  const data = result.data ? result.data.buffer : null;
  postMessage({ id, type: 'result', ok: result.ok, reason: result.reason ?? null, info: result.info, data },
    data ? [data] : []);
}
