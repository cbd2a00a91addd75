// One or two long-lived decode workers, shared by the picture, the
// thumbnails and the saves. Each worker has one request at a time; waiting
// requests are taken by priority, so the picture on screen never waits
// behind a row of thumbnails.

export const PRIORITY = { picture: 0, save: 1, info: 2, thumb: 3, zip: 4 };

let nextId = 1;

export class DecodePool {
  constructor(count) {
    this.waiting = [];
    this.slots = [];
    this.broken = null;
    const probes = [];
    for (let i = 0; i < count; ++i) {
      const slot = { worker: null, job: null, started: false };
      this.slots.push(slot);
      probes.push(this.startWorker(slot));
    }
    this.ready = Promise.all(probes).then(() => {
      if (this.broken)
        throw new Error(this.broken);
    });
  }

  // Starts the worker of SLOT; resolves once it has answered a decode of
  // nothing (a refusal), which tells its WASM is loaded.
  startWorker(slot) {
    slot.worker = new Worker('worker.js', { type: 'module' });
    slot.worker.onmessage = (e) => this.answered(slot, e.data);
    slot.worker.onerror = (e) => {
      e.preventDefault();
      this.failed(slot, e.message || 'the decoder stopped');
    };
    const probe = this.runOn(slot, { blob: new Blob([]), extents: null, palette: 0, alpha: 'none', want: 'info' });
    return probe.promise.then(() => { slot.started = true; }, () => {});
  }

  // Sends MESSAGE (a decode request without id and type) at PRIORITY.
  // Returns { promise, cancel }: the promise gets the worker's reply;
  // cancel drops the request if it has not started yet.
  request(message, priority) {
    const job = this.makeJob(message, priority);
    if (this.broken) {
      job.reject(new Error(this.broken));
    } else {
      this.waiting.push(job);
      this.pump();
    }
    return { promise: job.promise, cancel: () => { job.cancelled = true; } };
  }

  makeJob(message, priority) {
    const job = { message: { ...message, id: nextId++, type: 'decode' }, priority, cancelled: false };
    job.promise = new Promise((resolve, reject) => { job.resolve = resolve; job.reject = reject; });
    return job;
  }

  runOn(slot, message) {
    const job = this.makeJob(message, -1);
    slot.job = job;
    slot.worker.postMessage(job.message);
    return job;
  }

  pump() {
    for (const slot of this.slots) {
      if (slot.job)
        continue;
      this.waiting = this.waiting.filter((j) => !j.cancelled);
      if (this.waiting.length === 0)
        return;
      let best = 0;
      for (let i = 1; i < this.waiting.length; ++i)
        if (this.waiting[i].priority < this.waiting[best].priority)
          best = i;
      const [job] = this.waiting.splice(best, 1);
      slot.job = job;
      slot.worker.postMessage(job.message);
    }
  }

  answered(slot, reply) {
    const job = slot.job;
    if (!job || reply.id !== job.message.id)
      return;
    slot.job = null;
    job.resolve(reply);
    this.pump();
  }

  // A worker that stops is started again, and the request it had fails; a
  // worker that never started makes the pool unusable.
  failed(slot, reason) {
    const job = slot.job;
    slot.job = null;
    slot.worker.terminate();
    if (job)
      job.reject(new Error(reason));
    if (slot.started) {
      slot.started = false;
      this.startWorker(slot).then(() => this.pump());
      return;
    }
    this.broken = reason;
    for (const waiting of this.waiting)
      waiting.reject(new Error(reason));
    this.waiting = [];
  }
}

// The decode request of ENTRY: the file and where its bytes lie.
export function sourceOf(entry) {
  return { blob: entry.file, extents: entry.extents };
}
