// Finds the size of the slices the page's scanner reads: scans a file with
// the site's own core.js while counting the sizes FileReaderSync is given.
// Answers [[size, count], ...], the most used first.
import { loadCore } from '/core.js';

const sizes = new Map();
const read = FileReaderSync.prototype.readAsArrayBuffer;
FileReaderSync.prototype.readAsArrayBuffer = function readCounted(blob) {
  sizes.set(blob.size, (sizes.get(blob.size) || 0) + 1);
  return read.call(this, blob);
};

self.onmessage = async ({ data: { file } }) => {
  const core = await loadCore();
  core.scan(file, () => {}, () => {});
  postMessage([...sizes].sort((a, b) => b[1] - a[1]));
};
