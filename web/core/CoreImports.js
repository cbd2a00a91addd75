// The core's imports: the functions of the Core object (core.js) that the
// C++ side calls while it scans.
mergeInto(LibraryManager.library, {
  kuvro_read: function (offset, out, count) {
    return Module.kuvroRead(offset, out, count) ? 1 : 0;
  },
  kuvro_found: function (offset, kind, width, height, palettes, bytes, extents, count) {
    Module.kuvroFound(offset, kind, width, height, palettes, bytes, extents, count);
  },
});
