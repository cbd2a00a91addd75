// Files to open, from the file picker or from a drop of files and folders
// anywhere on the page.

// Every file under a dropped folder entry, with its path for ordering.
async function filesOfEntry(entry, path, out) {
  if (entry.isFile) {
    const file = await new Promise((resolve) => entry.file(resolve, () => resolve(null)));
    if (file)
      out.push({ path: path + file.name, file });
    return;
  }
  if (!entry.isDirectory)
    return;
  const reader = entry.createReader();
  const children = [];
  // readEntries answers in batches until it gives an empty one.
  for (;;) {
    const batch = await new Promise((resolve) => reader.readEntries(resolve, () => resolve([])));
    if (batch.length === 0)
      break;
    children.push(...batch);
  }
  for (const child of children)
    await filesOfEntry(child, path + entry.name + '/', out);
}

function byPath(a, b) {
  return a.path < b.path ? -1 : a.path > b.path ? 1 : 0;
}

// The files of a drop, in order: dropped files as they come, each folder's
// files sorted by path.
export async function filesOfDrop(dataTransfer) {
  // The items must be read before the drop handler returns.
  const entries = [];
  const plain = [];
  for (const item of dataTransfer.items || []) {
    if (item.kind !== 'file')
      continue;
    const entry = item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
    if (entry)
      entries.push(entry);
    else {
      const file = item.getAsFile();
      if (file)
        plain.push(file);
    }
  }
  if (entries.length === 0 && plain.length === 0)
    return [...(dataTransfer.files || [])];
  const files = [...plain];
  for (const entry of entries) {
    const found = [];
    await filesOfEntry(entry, '', found);
    if (entry.isDirectory)
      found.sort(byPath);
    files.push(...found.map((f) => f.file));
  }
  return files;
}

// Calls OPEN with the files of every drop on the page and shows the drop
// mark while something is dragged over it.
export function acceptDrops(target, mark, open) {
  let depth = 0;
  const carriesFiles = (e) => e.dataTransfer && [...e.dataTransfer.types].includes('Files');
  target.addEventListener('dragenter', (e) => {
    if (!carriesFiles(e))
      return;
    e.preventDefault();
    if (++depth === 1)
      mark.hidden = false;
  });
  target.addEventListener('dragover', (e) => {
    if (!carriesFiles(e))
      return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'copy';
  });
  target.addEventListener('dragleave', () => {
    if (depth > 0 && --depth === 0)
      mark.hidden = true;
  });
  target.addEventListener('drop', async (e) => {
    e.preventDefault();
    depth = 0;
    mark.hidden = true;
    const files = await filesOfDrop(e.dataTransfer);
    if (files.length > 0)
      open(files);
  });
}
