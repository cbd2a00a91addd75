// Reads a zip archive from its central directory: stored and deflated
// entries, Zip64 sizes and offsets, each entry's CRC-32 checked.
import zlib from 'node:zlib';

const table = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c;
});

export function crc32(bytes) {
  let c = -1;
  for (let i = 0; i < bytes.length; i++) c = table[(c ^ bytes[i]) & 255] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

// The Zip64 extended information of a central directory entry.
function zip64(extra, entry) {
  for (let at = 0; at + 4 <= extra.length;) {
    const id = extra.readUInt16LE(at);
    const size = extra.readUInt16LE(at + 2);
    if (id === 1) {
      let p = at + 4;
      for (const key of ['size', 'compressed', 'offset']) {
        if (entry[key] === 0xffffffff) {
          entry[key] = Number(extra.readBigUInt64LE(p));
          p += 8;
        }
      }
    }
    at += 4 + size;
  }
}

// Returns [{ name, method, bytes: Buffer }] in the central directory's order.
export function readZip(buffer) {
  let end = -1;
  for (let at = buffer.length - 22; at >= Math.max(0, buffer.length - 65557); at--) {
    if (buffer.readUInt32LE(at) === 0x06054b50) {
      end = at;
      break;
    }
  }
  if (end < 0) throw new Error('zip: no end of central directory');
  let count = buffer.readUInt16LE(end + 10);
  let dirAt = buffer.readUInt32LE(end + 16);
  if (end >= 20 && buffer.readUInt32LE(end - 20) === 0x07064b50) {
    const end64 = Number(buffer.readBigUInt64LE(end - 20 + 8));
    count = Number(buffer.readBigUInt64LE(end64 + 32));
    dirAt = Number(buffer.readBigUInt64LE(end64 + 48));
  }
  const entries = [];
  let at = dirAt;
  for (let i = 0; i < count; i++) {
    if (buffer.readUInt32LE(at) !== 0x02014b50) throw new Error(`zip: bad central directory entry ${i}`);
    const entry = {
      method: buffer.readUInt16LE(at + 10),
      crc: buffer.readUInt32LE(at + 16),
      compressed: buffer.readUInt32LE(at + 20),
      size: buffer.readUInt32LE(at + 24),
      offset: buffer.readUInt32LE(at + 42),
    };
    const nameLength = buffer.readUInt16LE(at + 28);
    const extraLength = buffer.readUInt16LE(at + 30);
    const commentLength = buffer.readUInt16LE(at + 32);
    entry.name = buffer.toString('utf8', at + 46, at + 46 + nameLength);
    zip64(buffer.subarray(at + 46 + nameLength, at + 46 + nameLength + extraLength), entry);
    at += 46 + nameLength + extraLength + commentLength;

    const local = entry.offset;
    if (buffer.readUInt32LE(local) !== 0x04034b50) throw new Error(`zip: bad local header of ${entry.name}`);
    const dataAt = local + 30 + buffer.readUInt16LE(local + 26) + buffer.readUInt16LE(local + 28);
    const data = buffer.subarray(dataAt, dataAt + entry.compressed);
    let bytes;
    if (entry.method === 0) bytes = Buffer.from(data);
    else if (entry.method === 8) bytes = zlib.inflateRawSync(data);
    else throw new Error(`zip: ${entry.name}: method ${entry.method}`);
    if (bytes.length !== entry.size) throw new Error(`zip: ${entry.name}: ${bytes.length} bytes, directory says ${entry.size}`);
    if (crc32(bytes) !== entry.crc) throw new Error(`zip: ${entry.name}: CRC-32 does not match`);
    entries.push({ name: entry.name, method: entry.method, bytes });
  }
  return entries;
}
