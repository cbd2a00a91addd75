// The limits of a WASM module's memory, defined or imported, read from its
// binary: { min, max } in 64 KiB pages (max null when it has none).
export function memoryLimits(bytes) {
  let at = 8;
  const leb = () => {
    let value = 0;
    let shift = 0;
    let byte;
    do {
      byte = bytes[at++];
      value += (byte & 127) * 2 ** shift;
      shift += 7;
    } while (byte & 128);
    return value;
  };
  const limits = () => {
    const flags = leb();
    const min = leb();
    return { min, max: flags & 1 ? leb() : null };
  };
  const name = () => {
    const length = leb();
    at += length;
  };
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = leb();
    const end = at + size;
    if (id === 5 && leb() > 0) return limits();
    if (id === 2) {
      for (let n = leb(); n > 0; n--) {
        name();
        name();
        const kind = bytes[at++];
        if (kind === 0) leb();
        else if (kind === 1) {
          at++;
          limits();
        } else if (kind === 2) return limits();
        else at += 2;
      }
    }
    at = end;
  }
  return null;
}
