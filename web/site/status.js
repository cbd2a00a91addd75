// The status line, as the desktop viewer writes it, "(   3/  20) NAME",
// followed by the picture's kind, size and places in VRAM, or by why the
// entry is refused; and the line over the progress bar.

import { t } from './i18n.js';

function pad4(n) {
  return String(n).padStart(4, ' ');
}

export function statusText(index, count, entry, message) {
  if (!entry)
    return message || '';
  let text = `(${pad4(index + 1)}/${pad4(count)}) ${entry.name}`;
  if (entry.state !== 'ok') {
    text += ': ' + entry.reason;
  } else {
    text += `   ${entry.kind}   ${entry.width}×${entry.height}`;
    const info = entry.info;
    if (info && info.pixelX !== undefined)
      text += '   ' + t('vram', { x: info.pixelX, y: info.pixelY });
    if (info && info.clutX !== undefined)
      text += '   ' + t('clut', { x: info.clutX, y: info.clutY });
  }
  if (message)
    text += '   ' + message;
  return text;
}

// What the task area shows: the zip being saved, or the scans running and
// waiting, with their progress; null when nothing runs.
export function taskState(scans, zipping) {
  if (zipping)
    return { text: t('zipping', zipping.count), ...zipping.count };
  if (!scans.busy)
    return null;
  const name = scans.current.file.name;
  const more = scans.running.length + scans.waiting.length - 1;
  const text = more > 0 ? t('scanningMore', { name, n: more }) : t('scanning', { name });
  return { text, ...scans.progress };
}
