// What the page asks of the network, and where it is: no request after
// loading but its own files; a notice when opened from file://; working
// offline once its service worker has it; the browser's language.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { writeInputs } from './lib/fixtures.mjs';
import {
  choose, chooseFiles, data, download, dropFiles, openPage, settle, setUp, site,
} from './lib/harness.mjs';

const env = await setUp();
const skip = env.skip;
let inputs;
before(() => {
  if (!skip) inputs = writeInputs(env.tmp, path.resolve(data.samples, '..'));
});
after(() => env.tearDown?.());

describe('privacy and where the page runs', { skip }, () => {
  test('no request after loading but the site\'s own files, through a whole session', async () => {
    const p = await openPage(env);
    try {
      await chooseFiles(p.page, [inputs.disc, path.join(data.samples, 'archive.bin')]);
      await settle(p.page);
      await dropFiles(p.page, [path.join(data.samples, 'face4.tim')]);
      await settle(p.page);
      for (const move of ['next', 'fwd5', 'last', 'first']) {
        await p.page.click(`#${move}`);
        await settle(p.page);
      }
      await choose(p.page, { alpha: 'stp', zoom: 4 });
      await download(p.page, '#save-png');
      await download(p.page, '#save-bmp');
      await download(p.page, '#save-zip', 60000);
      // A page left open a while asks nothing later either.
      await p.page.waitForTimeout(3000);
      assert.deepEqual(p.foreign, [], 'requests to other hosts');
      const own = p.requests.filter((u) => !u.startsWith('blob:') && !u.startsWith('data:'));
      for (const u of own) {
        const rel = decodeURIComponent(new URL(u).pathname).replace(/^\/+/, '') || 'index.html';
        assert.ok(u.startsWith(env.server.origin + '/') && fs.existsSync(path.join(site, rel)),
          `after loading, a request for ${u}, not one of the site's files`);
      }
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });

  test('opened as a file:// page, it says it must be served', async () => {
    const p = await openPage(env, { url: pathToFileURL(path.join(site, 'index.html')).href });
    try {
      await p.page.waitForSelector('#notice', { state: 'visible', timeout: 10000 });
      const text = await p.page.textContent('#notice');
      assert.match(text, /served|server|http/i, `notice: "${text}"`);
      assert.deepEqual(p.foreign.filter((u) => !u.startsWith('file:')), []);
    } finally {
      await p.close();
    }
  });

  test('served, it shows no file:// notice', async () => {
    const p = await openPage(env);
    try {
      assert.equal(await p.page.isVisible('#notice'), false);
    } finally {
      await p.close();
    }
  });

  test('once loaded from localhost, it opens and works offline', async () => {
    const p = await openPage(env, { serviceWorkers: 'allow' });
    try {
      await p.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      // Let the worker take this page and fill its cache, then go offline.
      await p.page.reload({ waitUntil: 'load' });
      await p.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
      await p.context.setOffline(true);
      await p.page.reload({ waitUntil: 'load' });
      await p.page.waitForFunction(() => document.documentElement.dataset.ready === '1', null, { timeout: 20000 });
      await chooseFiles(p.page, [path.join(data.samples, 'plasma8.tim')]);
      await settle(p.page);
      const shown = await p.page.$eval('#list .tim-item', (e) => [e.dataset.state, e.dataset.size]);
      assert.deepEqual(shown, ['ok', '160x120']);
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });

  for (const c of [
    { locale: 'en-US', lang: 'en' },
    { locale: 'ja-JP', lang: 'ja' },
    { locale: 'fr-FR', lang: 'en' },
  ]) {
    test(`browser language ${c.locale}: the page in ${c.lang}`, async () => {
      const p = await openPage(env, { locale: c.locale });
      try {
        assert.equal(await p.page.getAttribute('html', 'lang'), c.lang);
        const open = await p.page.textContent('#open');
        if (c.lang === 'ja') assert.match(open, /[\u3040-\u30ff\u4e00-\u9fff]/, `#open in Japanese: "${open}"`);
        else assert.match(open, /^[\x20-\x7e\s]*[A-Za-z][\x20-\x7e\s]*$/, `#open in English: "${open}"`);
      } finally {
        await p.close();
      }
    });
  }
});
