// The browser's floor for scanning a file: reading it through Blob slices
// of the same size the page's scanner reads, with FileReaderSync in a
// worker, and nothing else. Answers { ms, sum } (sum: one byte of each
// slice, so that no read can be left out).
self.onmessage = ({ data: { file, slice } }) => {
  const reader = new FileReaderSync();
  const start = performance.now();
  let sum = 0;
  for (let at = 0; at < file.size; at += slice) {
    const bytes = new Uint8Array(reader.readAsArrayBuffer(file.slice(at, at + slice)));
    sum += bytes[bytes.length - 1];
  }
  postMessage({ ms: performance.now() - start, sum });
};
