// Kuvro for the web: opens TIM files, game archives and raw CD images on
// the user's own machine, lists every TIM found and shows them one at a
// time as the desktop viewer does.

import { t, translatePage } from './i18n.js';
import { DecodePool, PRIORITY, sourceOf } from './decoder.js';
import { ScanQueue } from './scanner.js';
import { PictureList } from './list.js';
import { PictureView } from './picture.js';
import { acceptDrops } from './opening.js';
import { download, saveZip, zipPlan } from './saving.js';
import { isTimFileName, savedName, stemOf, timName } from './names.js';
import { statusText, taskState } from './status.js';

const $ = (id) => document.getElementById(id);
const root = document.documentElement;

translatePage(document);

const served = location.protocol === 'http:' || location.protocol === 'https:';

// Everything opened: a group per file, in the order given, each with its
// entries in file order. entries() flattens them, cached until a change.
let groups = [];
let flat = null;
let shown = null;
let userMoved = false;
let serial = 0;
let pictureJob = null;
let pendingInfo = 0;
let zipping = null;
let message = '';

function entries() {
  if (!flat) {
    flat = groups.flatMap((g) => g.entries);
    flat.forEach((entry, i) => { entry.index = i; });
  }
  return flat;
}

// The place of the current entry in the list; -1 when there is none.
// Entries of a file opened earlier may arrive later, so it is looked up.
function currentIndex() {
  if (!shown)
    return -1;
  entries();
  return shown.index;
}

const decodeWorkers = navigator.hardwareConcurrency >= 4 && (navigator.deviceMemory ?? 4) >= 4 ? 2 : 1;
let pool = null;
if (served) {
  pool = new DecodePool(decodeWorkers);
  pool.ready.then(() => { root.dataset.ready = '1'; }, (e) => {
    $('notice').textContent = t('noWorker', { reason: e.message });
    $('notice').hidden = false;
  });
}

const list = new PictureList($('list'), pool, (entry) => move(entries().indexOf(entry)));
const view = new PictureView($('stage'), $('picture'));
view.acceptSwipes((step) => move(currentIndex() + step));

const scans = new ScanQueue({
  found(scan, tims) {
    const group = scan.owner;
    const found = tims.map((tim) => makeEntry(group, {
      name: timName(scan.file.name, tim.offset, true),
      offset: tim.offset,
      extents: tim.extents,
      state: 'ok',
      kind: tim.kind,
      width: tim.width,
      height: tim.height,
      palettes: tim.palettes,
    }));
    addEntries(group, found);
  },
  progress: showTask,
  finished(scan, outcome, detail) {
    const group = scan.owner;
    if (outcome === 'done' && group.entries.length === 0)
      addEntries(group, [makeEntry(group, { name: stemOf(scan.file.name), state: 'empty', reason: t('noTim') })]);
    else if (outcome === 'error')
      addEntries(group, [makeEntry(group, { name: stemOf(scan.file.name), state: 'error', reason: detail })]);
    else if (outcome === 'cancelled')
      message = t('scanCancelled', { name: scan.file.name });
    showTask();
    updateBusy();
    updateStatus();
  },
});

function makeEntry(group, fields) {
  return { serial: serial++, file: group.file, offset: 0, extents: null, reason: '', ...fields };
}

function addEntries(group, added) {
  if (group.closed || added.length === 0)
    return;
  group.entries.push(...added);
  flat = null;
  list.add(group.element, added);
  $('welcome').hidden = true;
  // Until the user moves, the first picture of the list is the one shown,
  // whichever file's entries arrive first.
  if (!userMoved) {
    const ok = entries().findIndex((e) => e.state === 'ok');
    const first = ok >= 0 ? ok : shown ? -1 : 0;
    if (first >= 0 && entries()[first] !== shown)
      select(first);
  }
  updateControls();
  updateStatus();
}

// Opens FILES in place of what was open.
function open(files) {
  closeAll();
  for (const file of files) {
    const group = { file, entries: [], element: list.addGroup(file.name), closed: false };
    groups.push(group);
    if (file.size === 0) {
      addEntries(group, [makeEntry(group, { name: stemOf(file.name), state: 'empty', reason: t('emptyFile') })]);
    } else if (isTimFileName(file.name)) {
      openTim(group);
    } else {
      scans.add(file, group);
    }
  }
  updateBusy();
}

// A TIM file is decoded whole: its header tells its kind, size and palettes,
// or why it is refused.
function openTim(group) {
  const name = stemOf(group.file.name);
  if (!pool) {
    addEntries(group, [makeEntry(group, { name, state: 'error', reason: t('noWorker', { reason: '' }) })]);
    return;
  }
  ++pendingInfo;
  pool.request({ blob: group.file, extents: null, palette: 0, alpha: 'none', want: 'info' }, PRIORITY.info).promise
    .then((reply) => reply, (e) => ({ ok: false, reason: e.message }))
    .then((reply) => {
      --pendingInfo;
      const info = reply.info || {};
      addEntries(group, [makeEntry(group, reply.ok
        ? { name, state: 'ok', kind: info.kind, width: info.width, height: info.height, palettes: info.palettes }
        : { name, state: 'error', reason: reply.reason })]);
      updateBusy();
    });
}

function closeAll() {
  if (scans.busy)
    scans.cancelAll();
  for (const group of groups)
    group.closed = true;
  groups = [];
  flat = null;
  shown = null;
  userMoved = false;
  message = '';
  if (pictureJob)
    pictureJob.cancel();
  pictureJob = null;
  list.clear();
  view.clear();
  $('welcome').hidden = false;
  updateControls();
  updateStatus();
}

// Makes entry INDEX the current one and shows it.
function select(index) {
  const all = entries();
  if (index < 0 || index >= all.length)
    return;
  const entry = all[index];
  const changed = entry !== shown;
  shown = entry;
  list.select(entry);
  message = '';
  if (!changed && !pictureJob) {
    updateStatus();
    return;
  }
  fillPalettes(entry);
  show(entry);
}

// Moves to INDEX, kept within the list.
function move(index) {
  const count = entries().length;
  if (count === 0)
    return;
  userMoved = true;
  select(Math.max(0, Math.min(count - 1, index)));
}

function fillPalettes(entry) {
  const chooser = $('palette');
  const count = entry.state === 'ok' && entry.kind !== '16-bit' ? entry.palettes : 1;
  const options = [];
  for (let p = 0; p < count; ++p)
    options.push(new Option(String(p), String(p)));
  chooser.replaceChildren(...options);
  chooser.value = '0';
  chooser.disabled = !(entry.state === 'ok' && entry.kind !== '16-bit');
}

// Decodes ENTRY with the chosen palette and transparency and puts it on
// screen. A refused entry leaves the picture on screen as it is.
function show(entry) {
  if (pictureJob)
    pictureJob.cancel();
  pictureJob = null;
  if (entry.state !== 'ok' || !pool) {
    updateBusy();
    updateControls();
    updateStatus();
    return;
  }
  const job = pool.request({ ...sourceOf(entry), palette: Number($('palette').value), alpha: $('alpha').value,
    want: 'rgba' }, PRIORITY.picture);
  pictureJob = job;
  updateBusy();
  updateStatus();
  job.promise.then((reply) => reply, (e) => ({ ok: false, reason: e.message, stopped: true })).then((reply) => {
    if (pictureJob !== job)
      return;
    pictureJob = null;
    if (reply.ok) {
      entry.info = reply.info;
      view.show(reply.info.width, reply.info.height, reply.data);
    } else if (reply.stopped) {
      // The decoder stopped: nothing is known against the TIM itself.
      message = t('noWorker', { reason: reply.reason });
    } else {
      list.refuse(entry, reply.reason);
      fillPalettes(entry);
    }
    updateControls();
    updateStatus();
    updateBusy();
  });
}

function updateBusy() {
  if (scans.busy || pictureJob || pendingInfo > 0)
    root.dataset.busy = '1';
  else
    delete root.dataset.busy;
}

function updateControls() {
  const entry = shown;
  const count = entries().length;
  for (const id of ['first', 'back5', 'prev', 'next', 'fwd5', 'last'])
    $(id).disabled = count === 0;
  const showing = !!entry && entry.state === 'ok' && !!entry.info;
  $('save-png').disabled = !showing;
  $('save-bmp').disabled = !showing;
  $('save-zip').disabled = !!zipping || !entries().some((e) => e.state === 'ok');
}

function updateStatus() {
  const all = entries();
  $('status').textContent = statusText(currentIndex(), all.length, shown, message);
}

function showTask() {
  const task = taskState(scans, zipping);
  $('task').hidden = !task;
  if (!task)
    return;
  $('task-text').textContent = task.text;
  $('progress').max = Math.max(1, task.total);
  $('progress').value = Math.min(task.done, task.total);
}

async function saveOne(want) {
  const entry = shown;
  if (!entry || entry.state !== 'ok')
    return;
  const palette = Number($('palette').value);
  const alpha = $('alpha').value;
  const reply = await pool.request({ ...sourceOf(entry), palette, alpha, want }, PRIORITY.save).promise
    .catch((e) => ({ ok: false, reason: e.message }));
  if (!reply.ok) {
    message = t('saveFailed', { reason: reply.reason });
    updateStatus();
    return;
  }
  const extension = want === 'png' ? '.png' : '.bmp';
  const type = want === 'png' ? 'image/png' : 'image/bmp';
  download(new Blob([reply.data], { type }), savedName(entry.name, palette, entry.kind !== '16-bit', extension));
}

async function saveAll() {
  if (zipping)
    return;
  const plan = zipPlan(entries());
  if (plan.length === 0) {
    message = t('zipNothing');
    updateStatus();
    return;
  }
  const name = (groups.length === 1 ? stemOf(groups[0].file.name) : 'kuvro') + '.zip';
  zipping = { stopped: false, count: { done: 0, total: plan.length } };
  updateControls();
  showTask();
  try {
    const saved = await saveZip(plan, name, pool, $('alpha').value, (done, total) => {
      zipping.count = { done, total };
      showTask();
    }, () => zipping.stopped);
    if (saved < 0)
      message = t('zipCancelled');
    else
      message = t(saved < plan.length ? 'zipPartial' : 'zipDone', { n: saved, total: plan.length, name });
  } catch (e) {
    if (e.name !== 'AbortError')
      message = t('saveFailed', { reason: e.message });
  }
  zipping = null;
  showTask();
  updateControls();
  updateStatus();
}

// The controls.
$('open').addEventListener('click', () => $('open-input').click());
$('open-input').addEventListener('change', (e) => {
  const files = [...e.target.files];
  e.target.value = '';
  if (files.length > 0)
    open(files);
});
acceptDrops(document, $('drop-mark'), open);

const moves = { first: () => 0, back5: () => currentIndex() - 5, prev: () => currentIndex() - 1,
  next: () => currentIndex() + 1, fwd5: () => currentIndex() + 5, last: () => entries().length - 1 };
for (const [id, to] of Object.entries(moves))
  $(id).addEventListener('click', () => move(to()));

const keys = { Home: 'first', PageUp: 'back5', ArrowLeft: 'prev', ArrowRight: 'next', PageDown: 'fwd5', End: 'last' };
document.addEventListener('keydown', (e) => {
  if (e.altKey || e.ctrlKey || e.metaKey)
    return;
  const tag = e.target.tagName;
  if (tag === 'SELECT' || tag === 'INPUT' || tag === 'TEXTAREA')
    return;
  if (keys[e.key]) {
    e.preventDefault();
    move(moves[keys[e.key]]());
  } else if (e.target === $('list') && (e.key === 'ArrowUp' || e.key === 'ArrowDown')) {
    e.preventDefault();
    move(currentIndex() + (e.key === 'ArrowDown' ? 1 : -1));
  }
});

$('zoom').addEventListener('change', (e) => view.setZoom(e.target.value));
// A choice made, the keys move through the list again.
for (const id of ['zoom', 'palette', 'alpha'])
  $(id).addEventListener('change', (e) => e.target.blur());
$('palette').addEventListener('change', () => { const entry = shown; if (entry) show(entry); });
$('alpha').addEventListener('change', () => { const entry = shown; if (entry) show(entry); });
$('save-png').addEventListener('click', () => saveOne('png'));
$('save-bmp').addEventListener('click', () => saveOne('bmp'));
$('save-zip').addEventListener('click', saveAll);
$('cancel').addEventListener('click', () => {
  if (zipping)
    zipping.stopped = true;
  if (scans.busy)
    scans.cancelAll();
});

updateControls();
updateStatus();

// Offline: the service worker keeps the site's own files (never the user's).
if (served && 'serviceWorker' in navigator)
  window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
