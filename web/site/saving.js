// Saving: one picture as PNG or BMP, or every TIM found as a zip of PNGs
// (every palette), written a picture at a time and never held whole.

import { Zip, ZipPassThrough } from './vendor/fflate/fflate.js';
import { PRIORITY, sourceOf } from './decoder.js';
import { allPaletteNames } from './names.js';

// Hands BLOB to the browser as a download named NAME.
export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.rel = 'noopener';
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Where the zip goes. With the File System Access API the parts are written
// to the chosen file as they come; otherwise they are gathered as Blob parts
// (which the browser may keep on disk) and downloaded at the end.
async function openSink(name) {
  if (window.showSaveFilePicker) {
    const handle = await window.showSaveFilePicker({
      suggestedName: name,
      types: [{ description: 'Zip', accept: { 'application/zip': ['.zip'] } }],
    });
    const writable = await handle.createWritable();
    return {
      write: (part) => writable.write(part),
      close: () => writable.close(),
      abort: () => writable.abort(),
    };
  }
  const FOLD = 32 << 20;
  const blobs = [];
  let parts = [];
  let size = 0;
  const fold = () => {
    if (parts.length > 0)
      blobs.push(new Blob(parts));
    parts = [];
    size = 0;
  };
  return {
    write: async (part) => {
      parts.push(part);
      size += part.byteLength;
      if (size >= FOLD)
        fold();
    },
    close: async () => {
      fold();
      download(new Blob(blobs, { type: 'application/zip' }), name);
    },
    abort: async () => {},
  };
}

// The PNG files of the zip, in list order: [{ entry, palette, name }], as
// the converter names them with -c all: NAME@OFFSET_pN.png for a TIM found
// by a scan, NAME_pN.png for a TIM file opened as it is (NAME.png,
// NAME@OFFSET.png for a 16-bit TIM).
// A name met twice (two files of the same name) goes into a folder "2/",
// "3/"... so no file hides another.
export function zipPlan(entries) {
  const plan = [];
  const used = new Set();
  for (const entry of entries) {
    if (entry.state !== 'ok')
      continue;
    const indexed = entry.kind !== '16-bit';
    allPaletteNames(entry.name, entry.palettes, indexed).forEach((name, palette) => {
      let unique = name;
      for (let n = 2; used.has(unique); ++n)
        unique = n + '/' + name;
      used.add(unique);
      plan.push({ entry, palette, name: unique });
    });
  }
  return plan;
}

// Writes the zip of PLAN to a file named NAME. progress(done, total) after
// each picture; stop() true ends it early. The zip stores the PNGs as they
// are: they are compressed already. Returns the number of pictures saved,
// or -1 when stopped. A picture that does not decode is left out.
export async function saveZip(plan, name, pool, alpha, progress, stop) {
  const sink = await openSink(name);
  const pending = [];
  let failure = null;
  const zip = new Zip((err, chunk) => {
    if (err)
      failure = err;
    else
      pending.push(chunk);
  });
  const flush = async () => {
    while (pending.length > 0)
      await sink.write(pending.shift());
  };
  const ask = (item) => {
    const promise = pool.request({ ...sourceOf(item.entry), palette: item.palette, alpha, want: 'png' },
      PRIORITY.zip).promise;
    // Asked ahead: when the save stops first, nobody waits for it.
    promise.catch(() => {});
    return promise;
  };
  let saved = 0;
  try {
    // Two pictures in flight, so both decode workers keep busy.
    let next = plan.length > 0 ? ask(plan[0]) : null;
    for (let i = 0; i < plan.length; ++i) {
      const reply = await next;
      next = i + 1 < plan.length ? ask(plan[i + 1]) : null;
      if (stop()) {
        await sink.abort();
        return -1;
      }
      if (reply.ok) {
        const file = new ZipPassThrough(plan[i].name);
        zip.add(file);
        file.push(new Uint8Array(reply.data), true);
        ++saved;
      }
      if (failure)
        throw failure;
      await flush();
      progress(i + 1, plan.length);
    }
    zip.end();
    if (failure)
      throw failure;
    await flush();
    await sink.close();
  } catch (e) {
    await sink.abort().catch(() => {});
    throw e;
  }
  return saved;
}
