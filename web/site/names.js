// Names of the pictures and of the files saved from them, spelt the way
// kuvro-convert spells its outputs, so a file saved here and one written by
// the converter for the same TIM and options have the same name.

// The file name without its last extension, as the converter strips it: a
// dot at the very start (".hidden") is part of the name.
export function stemOf(fileName) {
  const dot = fileName.lastIndexOf('.');
  return dot >= 1 ? fileName.slice(0, dot) : fileName;
}

// "@" and the offset in 8 lower-case hexadecimal digits, as --scan writes it.
export function offsetSuffix(offset) {
  return '@' + offset.toString(16).padStart(8, '0');
}

// The name of a TIM: NAME for a TIM file opened as it is, NAME@OFFSET for
// one found inside a container.
export function timName(fileName, offset, inContainer) {
  return stemOf(fileName) + (inContainer ? offsetSuffix(offset) : '');
}

// A TIM file is one named *.tim, in any case.
export function isTimFileName(fileName) {
  return /\.tim$/i.test(fileName);
}

// The name of one saved picture. Palette 0 (and a 16-bit TIM, which has no
// palette) gives NAME.EXT; another palette gives NAME_pN.EXT, the name the
// converter gives that palette's file with -c all.
export function savedName(name, palette, indexed, extension) {
  return name + (indexed && palette !== 0 ? '_p' + palette : '') + extension;
}

// The files of one TIM in a zip of all palettes, as `--scan -c all -t png`
// names them: NAME_pN.png for each palette of a 4-bit or 8-bit TIM, NAME.png
// for a 16-bit one.
export function allPaletteNames(name, palettes, indexed) {
  if (!indexed)
    return [name + '.png'];
  const names = [];
  for (let p = 0; p < palettes; ++p)
    names.push(name + '_p' + p + '.png');
  return names;
}

// "64x32", as the converter's --list writes a size.
export function sizeText(width, height) {
  return width + 'x' + height;
}
