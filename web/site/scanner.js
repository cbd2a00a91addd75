// Scans of containers, each in a worker of its own that is thrown away when
// the scan ends or is cancelled. At most two run at once; the rest wait.

const RUNNING_AT_MOST = 2;

let nextId = 1;

export class ScanQueue {
  // hooks: found(scan, tims), progress(), finished(scan, outcome, detail)
  // with outcome 'done' (detail: count), 'error' (detail: reason) or
  // 'cancelled'.
  constructor(hooks) {
    this.hooks = hooks;
    this.waiting = [];
    this.running = [];
  }

  // Queues the scan of FILE; returns the scan, whose owner field is left
  // for the caller.
  add(file, owner) {
    const scan = { id: nextId++, file, owner, done: 0, total: file.size, worker: null };
    this.waiting.push(scan);
    this.pump();
    return scan;
  }

  get busy() {
    return this.running.length + this.waiting.length > 0;
  }

  // Bytes scanned and bytes to scan, over every running and waiting scan.
  get progress() {
    let done = 0;
    let total = 0;
    for (const scan of [...this.running, ...this.waiting]) {
      done += scan.done;
      total += scan.total;
    }
    return { done, total };
  }

  get current() {
    return this.running[0] || this.waiting[0] || null;
  }

  pump() {
    while (this.running.length < RUNNING_AT_MOST && this.waiting.length > 0) {
      const scan = this.waiting.shift();
      this.running.push(scan);
      this.start(scan);
    }
    this.hooks.progress();
  }

  start(scan) {
    const worker = new Worker('worker.js', { type: 'module' });
    scan.worker = worker;
    worker.onmessage = (e) => {
      const m = e.data;
      if (m.id !== scan.id)
        return;
      if (m.type === 'found') {
        this.hooks.found(scan, m.tims);
      } else if (m.type === 'progress') {
        scan.done = m.done;
        scan.total = m.total || scan.total;
        this.hooks.progress();
      } else if (m.type === 'done') {
        this.end(scan, 'done', m.count);
      } else if (m.type === 'error') {
        this.end(scan, 'error', m.reason);
      }
    };
    worker.onerror = (e) => {
      e.preventDefault();
      this.end(scan, 'error', e.message || 'the scan stopped');
    };
    worker.postMessage({ id: scan.id, type: 'scan', file: scan.file });
  }

  end(scan, outcome, detail) {
    const at = this.running.indexOf(scan);
    if (at < 0)
      return;
    this.running.splice(at, 1);
    scan.worker.terminate();
    scan.worker = null;
    this.hooks.finished(scan, outcome, detail);
    this.pump();
  }

  // Stops every scan: running ones have their worker ended, waiting ones
  // never start.
  cancelAll() {
    const stopped = [...this.running, ...this.waiting];
    for (const scan of this.running)
      scan.worker.terminate();
    this.running = [];
    this.waiting = [];
    for (const scan of stopped)
      this.hooks.finished(scan, 'cancelled');
    this.hooks.progress();
  }
}
