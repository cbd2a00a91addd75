// The page's words in English and Japanese, chosen from the browser's
// languages. The Japanese names of the commands are the desktop viewer's.

const texts = {
  en: {
    title: 'Kuvro: PlayStation TIM viewer',
    open: 'Open',
    openHint: 'Open TIM files, game archives or CD images',
    first: 'First picture',
    back5: 'Back five',
    prev: 'Previous picture',
    next: 'Next picture',
    fwd5: 'Forward five',
    last: 'Last picture',
    zoom: 'Zoom',
    fit: 'Fit',
    palette: 'Palette',
    alpha: 'Transparency',
    alphaNone: 'None',
    alphaBlack: 'Black',
    alphaStp: 'STP',
    savePng: 'PNG',
    savePngHint: 'Save this picture as PNG',
    saveBmp: 'BMP',
    saveBmpHint: 'Save this picture as BMP',
    saveZip: 'Save all',
    saveZipHint: 'Save every TIM found as a zip of PNGs, every palette',
    cancel: 'Cancel',
    list: 'Pictures',
    dropTitle: 'Drop TIM files, game archives or CD images here',
    dropBody: 'or choose them with Open. Everything stays on this machine: nothing is uploaded.',
    dropHere: 'Drop to open',
    noWorker: 'The decoder could not be loaded: {reason}',
    noTim: 'no TIM found',
    emptyFile: 'empty file',
    palettes1: '1 palette',
    palettesN: '{n} palettes',
    noPalette: 'no palette',
    scanning: 'Scanning {name}',
    scanningMore: 'Scanning {name} (+{n} more)',
    scanCancelled: 'Scan cancelled: {name}',
    zipping: 'Saving zip: {done} of {total}',
    zipDone: 'Saved {n} pictures in {name}',
    zipPartial: 'Saved {n} of {total} pictures in {name}: the others could not be made',
    zipNothing: 'No picture to save',
    zipCancelled: 'Saving stopped',
    saveFailed: 'Could not save: {reason}',
    vram: 'VRAM {x},{y}',
    clut: 'CLUT {x},{y}',
    licences: 'Licences',
  },
  ja: {
    title: 'Kuvro: PlayStation TIM 画像ビューア',
    open: '開く',
    openHint: 'TIM ファイル、ゲームのアーカイブ、CD イメージを開く',
    first: '一番最初の画像',
    back5: '５つ戻る',
    prev: '一つ前の画像',
    next: '次の画像',
    fwd5: '５つ進む',
    last: '最後の画像',
    zoom: '倍率',
    fit: '全体表示',
    palette: 'パレット',
    alpha: '透明色',
    alphaNone: 'なし',
    alphaBlack: '黒',
    alphaStp: 'STP',
    savePng: 'PNG',
    savePngHint: 'この画像を PNG で保存',
    saveBmp: 'BMP',
    saveBmpHint: 'この画像を BMP で保存',
    saveZip: 'すべて保存',
    saveZipHint: '見つかったすべての TIM を PNG の zip で保存（全パレット）',
    cancel: 'キャンセル',
    list: '画像一覧',
    dropTitle: 'TIM ファイル、ゲームのアーカイブ、CD イメージをここにドロップ',
    dropBody: 'または「開く」で選んでください。ファイルはこのコンピュータから出ません（アップロードしません）。',
    dropHere: 'ドロップして開く',
    noWorker: 'デコーダを読み込めませんでした: {reason}',
    noTim: 'TIM が見つかりません',
    emptyFile: '空のファイル',
    palettes1: 'パレット 1 個',
    palettesN: 'パレット {n} 個',
    noPalette: 'パレットなし',
    scanning: '{name} を検索中',
    scanningMore: '{name} を検索中（ほか {n} 件）',
    scanCancelled: '検索をキャンセルしました: {name}',
    zipping: 'zip を保存中: {done} / {total}',
    zipDone: '{n} 枚の画像を {name} に保存しました',
    zipPartial: '{total} 枚のうち {n} 枚を {name} に保存しました (ほかは作成できませんでした)',
    zipNothing: '保存する画像がありません',
    zipCancelled: '保存を中止しました',
    saveFailed: '保存できませんでした: {reason}',
    vram: 'VRAM {x},{y}',
    clut: 'CLUT {x},{y}',
    licences: 'ライセンス',
  },
};

// 'ja' when the first of the browser's languages that the page knows is
// Japanese, else 'en'.
export function chooseLanguage(languages) {
  for (const tag of languages || []) {
    const base = String(tag).toLowerCase().split('-')[0];
    if (base in texts)
      return base;
  }
  return 'en';
}

export const lang = chooseLanguage(navigator.languages && navigator.languages.length
  ? navigator.languages : [navigator.language]);

// The text of KEY with each {name} replaced from VALUES.
export function t(key, values) {
  const text = texts[lang][key] ?? texts.en[key] ?? key;
  return values ? text.replace(/\{(\w+)\}/g, (m, k) => (k in values ? String(values[k]) : m)) : text;
}

// Fills the page's fixed texts: data-t sets the text, data-t-title the
// tooltip and accessible name, data-t-label only the accessible name.
export function translatePage(root) {
  document.documentElement.lang = lang;
  document.title = t('title');
  for (const el of root.querySelectorAll('[data-t]'))
    el.textContent = t(el.dataset.t);
  for (const el of root.querySelectorAll('[data-t-title]')) {
    el.title = t(el.dataset.tTitle);
    if (!el.hasAttribute('data-t'))
      el.setAttribute('aria-label', t(el.dataset.tTitle));
  }
  for (const el of root.querySelectorAll('[data-t-label]'))
    el.setAttribute('aria-label', t(el.dataset.tLabel));
}
