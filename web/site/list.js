// The list of pictures: one row of fixed height per entry, grouped by the
// file it came from. A row's thumbnail is decoded only once the row scrolls
// into view, so a disc of thousands of TIMs opens at once and scrolls
// smoothly.

import { PRIORITY, sourceOf } from './decoder.js';
import { t } from './i18n.js';

const THUMB = 48;

export function metaText(entry) {
  if (entry.state === 'empty')
    return entry.reason;
  if (entry.state === 'error')
    return entry.reason;
  const palettes = entry.kind === '16-bit' ? t('noPalette')
    : entry.palettes === 1 ? t('palettes1') : t('palettesN', { n: entry.palettes });
  return `${entry.kind} · ${entry.width}×${entry.height} · ${palettes}`;
}

export class PictureList {
  // onPick(entry) when a row is clicked or chosen with the keys.
  constructor(element, pool, onPick) {
    this.element = element;
    this.pool = pool;
    this.onPick = onPick;
    this.rows = new Map();
    this.selected = null;
    this.observer = new IntersectionObserver((changes) => this.scrolled(changes), {
      root: element,
      rootMargin: '160px',
    });
    element.addEventListener('click', (e) => {
      const row = e.target.closest('.tim-item');
      if (row && this.rows.has(row))
        this.onPick(this.rows.get(row));
    });
  }

  // A place for the entries of one opened file, after those already open.
  addGroup(fileName) {
    const group = document.createElement('div');
    group.className = 'file-group';
    group.setAttribute('role', 'group');
    group.setAttribute('aria-label', fileName);
    this.element.append(group);
    return group;
  }

  add(group, entries) {
    const rows = document.createDocumentFragment();
    for (const entry of entries) {
      const row = this.makeRow(entry);
      rows.append(row);
    }
    group.append(rows);
    for (const entry of entries)
      this.observer.observe(entry.row);
  }

  makeRow(entry) {
    const row = document.createElement('div');
    row.className = 'tim-item';
    row.id = 'tim-' + entry.serial;
    row.setAttribute('role', 'option');
    row.setAttribute('aria-selected', 'false');
    row.dataset.name = entry.name;
    row.dataset.state = entry.state;
    if (entry.state === 'ok') {
      row.dataset.kind = entry.kind;
      row.dataset.size = entry.width + 'x' + entry.height;
      row.dataset.palettes = String(entry.palettes);
    }
    const thumb = document.createElement('canvas');
    thumb.className = 'thumb';
    thumb.width = THUMB;
    thumb.height = THUMB;
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = entry.name;
    const meta = document.createElement('span');
    meta.className = 'meta';
    meta.textContent = metaText(entry);
    row.title = entry.state === 'ok' ? entry.name : entry.name + ': ' + entry.reason;
    row.append(thumb, name, meta);
    entry.row = row;
    entry.thumb = thumb;
    entry.meta = meta;
    this.rows.set(row, entry);
    return row;
  }

  // Marks ENTRY refused with REASON (a TIM found by the scan that does not
  // decode after all).
  refuse(entry, reason) {
    entry.state = 'error';
    entry.reason = reason;
    entry.row.dataset.state = 'error';
    entry.meta.textContent = metaText(entry);
    entry.row.title = entry.name + ': ' + reason;
  }

  select(entry) {
    if (this.selected)
      this.selected.row.setAttribute('aria-selected', 'false');
    this.selected = entry;
    if (!entry)
      return;
    entry.row.setAttribute('aria-selected', 'true');
    this.element.setAttribute('aria-activedescendant', entry.row.id);
    entry.row.scrollIntoView({ block: 'nearest', inline: 'nearest' });
  }

  clear() {
    this.observer.disconnect();
    for (const entry of this.rows.values())
      if (entry.thumbJob)
        entry.thumbJob.cancel();
    this.rows.clear();
    this.selected = null;
    this.element.replaceChildren();
  }

  scrolled(changes) {
    for (const change of changes) {
      const entry = this.rows.get(change.target);
      if (!entry || entry.state !== 'ok' || entry.thumbDrawn || entry.thumbFailed)
        continue;
      if (change.isIntersecting && !entry.thumbJob)
        this.makeThumb(entry);
      else if (!change.isIntersecting && entry.thumbJob) {
        entry.thumbJob.cancel();
        entry.thumbJob = null;
      }
    }
  }

  makeThumb(entry) {
    if (!this.pool)
      return;
    const job = this.pool.request({ ...sourceOf(entry), palette: 0, alpha: 'black', want: 'rgba' }, PRIORITY.thumb);
    entry.thumbJob = job;
    job.promise.then((reply) => {
      if (entry.thumbJob !== job)
        return;
      entry.thumbJob = null;
      // A thumbnail that does not decode stays blank; the picture itself
      // tells why when it is chosen.
      if (!reply.ok) {
        entry.thumbFailed = true;
        return;
      }
      entry.thumbDrawn = true;
      drawThumb(entry.thumb, reply.info.width, reply.info.height, reply.data);
    }, () => { entry.thumbJob = null; });
  }
}

// Draws the picture's pixels into the thumbnail canvas, whole and centred,
// sharp when enlarged and smoothed when made smaller.
function drawThumb(canvas, width, height, data) {
  if (!width || !height)
    return;
  const picture = new ImageData(new Uint8ClampedArray(data), width, height);
  const full = document.createElement('canvas');
  full.width = width;
  full.height = height;
  full.getContext('2d').putImageData(picture, 0, 0);
  const scale = Math.min(THUMB / width, THUMB / height);
  const w = Math.max(1, Math.round(width * scale));
  const h = Math.max(1, Math.round(height * scale));
  const g = canvas.getContext('2d');
  g.imageSmoothingEnabled = scale < 1;
  g.clearRect(0, 0, THUMB, THUMB);
  g.drawImage(full, 0, 0, width, height, (THUMB - w) >> 1, (THUMB - h) >> 1, w, h);
}
