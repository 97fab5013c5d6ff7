// The browser smoke test's cases for the save's storage: IndexedDB full, cleared
// under the page, missing or refused, and the game open in two tabs. In each the
// game plays, tells the child what it must, and loses nothing it had stored. What
// is stored is read straight from IndexedDB by a page of the same origin that runs
// no game. smoke.cjs calls checkSaveStorage.
'use strict';
const assert = require('assert/strict');

const cannotSave = "Your progress can't be saved right now.\nYour stars so far are safe.";
const otherTab = "Brackenfold is open in another tab.\nThis one won't save.";

// Runs in a page before its scripts: an IndexedDB that fails as a browser's does.
// `storageFaults.failCommits` read-write transactions abort when they commit with
// QuotaExceededError, after every request of theirs has succeeded (so no request
// fails: only the transaction's abort says so), as when the origin's quota is full;
// `storageFaults.refuseOpens` opens throw, as where the browser denies the storage.
function installStorageFaults() {
  const faults = { failCommits: 0, refuseOpens: 0 };
  window.storageFaults = faults;
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    if (faults.refuseOpens > 0) {
      --faults.refuseOpens;
      throw new DOMException('The user denied permission to access the database.', 'SecurityError');
    }
    return open.apply(this, args);
  };
  for (const name of ['put', 'delete']) {
    const real = IDBObjectStore.prototype[name];
    IDBObjectStore.prototype[name] = function (...args) {
      const request = real.apply(this, args);
      const transaction = this.transaction;
      if (transaction.mode === 'readwrite' && (transaction.pendingUntilAbort || faults.failCommits > 0)) {
        if (!transaction.pendingUntilAbort) --faults.failCommits;
        transaction.pendingUntilAbort = (transaction.pendingUntilAbort || 0) + 1;
        request.addEventListener('success', () => {
          if (--transaction.pendingUntilAbort > 0) return;
          Object.defineProperty(transaction, 'error', {
            value: new DOMException('The quota has been exceeded.', 'QuotaExceededError'),
          });
          transaction.abort();
        });
      }
      return request;
    };
  }
}

// A browser that gives the page no IndexedDB (switched off, or a sandboxed frame).
function removeIndexedDB() {
  Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
}

// The save as IndexedDB holds it, decoded, or null when there is none.
async function storedSave(context, origin) {
  const page = await context.newPage();
  try {
    // An empty page of the game's origin, answered here rather than by the server.
    await page.route(`${origin}/stored-save`, (route) => route.fulfill({ contentType: 'text/html', body: '' }));
    await page.goto(`${origin}/stored-save`);
    return await page.evaluate(async () => {
      const done = (request) => new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      if (!(await indexedDB.databases()).some((database) => database.name === '/data')) return null;
      const db = await done(indexedDB.open('/data'));
      try {
        const entry = await done(db.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('/data/Brackenfold.gz'));
        if (!entry) return null;
        const text = new Blob([entry.contents]).stream().pipeThrough(new DecompressionStream('gzip'));
        return JSON.parse(await new Response(text).text());
      } finally {
        db.close();
      }
    });
  } finally {
    await page.close();
  }
}

async function waitForStored(context, origin, what, test) {
  let save = null;
  for (let i = 0; i < 100; ++i) {
    save = await storedSave(context, origin);
    if (save && test(save)) return save;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`IndexedDB never held ${what}; it holds ${JSON.stringify(save)}`);
}

async function waitForNotice(page, text) {
  await page.waitForFunction((text) => {
    const message = window.brackenfold.state().overlays.message;
    return message.visible && message.kind === 'notice' && message.text === text;
  }, text, { timeout: 10000 });
}

// The copies to IndexedDB asked for so far have all ended, however they ended.
async function waitForCopies(page) {
  await page.waitForFunction(() => !Module.brackenfoldSaving, null, { timeout: 10000 });
}

// A finger's tap on the widget at `path`, once it is on screen and takes input.
async function press(page, path) {
  const handle = await page.waitForFunction((path) => {
    const dump = window.brackenfold.state();
    const widget = (dump.widgets || []).find((w) => w.path === path && w.interactable);
    return widget && { screen: dump.screen, rect: widget.screen };
  }, path, { timeout: 10000 });
  const { screen, rect } = await handle.jsonValue();
  await page.mouse.click(rect[0] + rect[2] / 2, screen[1] - (rect[1] + rect[3] / 2));
}

async function newPage(context, problems, initScript) {
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(String(error)));
  if (initScript) await page.addInitScript(initScript);
  return page;
}

// The origin's quota is full when the win is stored: that copy ends with the
// failure, the child is told once, and the next save (the win's count, asked for
// meanwhile) stores everything, the win included.
async function checkFullStorage(context, url, origin, game) {
  const problems = [];
  const page = await newPage(context, problems, installStorageFaults);
  await game.open(page, `${url}?level=0&slot=0`);
  await waitForStored(context, origin, 'slot 0 in play', (save) => save.currentSaveSlot === 0);
  await page.evaluate(() => { window.storageFaults.failCommits = 1; });
  await game.play(page);
  await waitForNotice(page, cannotSave);
  await waitForCopies(page);
  assert.equal(await page.evaluate(() => window.brackenfold.savesFailed()), 1, 'one copy failed');
  const save = await waitForStored(context, origin, 'the win', (save) => save.slots[0].levelsPlayed === 1);
  assert.ok(save.slots[0].starsCollected[0] >= 1, 'the stars of the win are stored');
  assert.equal(save.slots[0].isEmpty, false);
  assert.deepEqual(problems, []);
  await page.close();
}

// Site data cleared under the page closes IDBFS's connection: the game opens the
// database again and stores the whole save, the slot chosen before the clearing
// too. When that open fails as well the child is told, and the next save tries again.
async function checkClearedStorage(context, url, origin, game, cdp) {
  const problems = [];
  const clear = () => cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'indexeddb' });
  let page = await newPage(context, problems, installStorageFaults);
  await game.open(page, `${url}?level=0&slot=0`);
  await waitForStored(context, origin, 'slot 0 in play', (save) => save.currentSaveSlot === 0);
  await clear();
  await game.play(page);
  await waitForStored(context, origin, 'the win', (save) => save.slots[0].levelsPlayed === 1);
  await waitForCopies(page);
  assert.equal(await page.evaluate(() => window.brackenfold.savesFailed()), 0, 'no copy failed');
  assert.equal(await page.evaluate(() => window.brackenfold.state().overlays.message.visible), false,
               'nothing to tell');
  await page.close();

  // The sound switched off and on again in the settings: two saves.
  page = await newPage(context, problems, installStorageFaults);
  await game.open(page, `${url}?level=0&slot=0`);
  await clear();
  await page.evaluate(() => { window.storageFaults.refuseOpens = 1; });
  await press(page, 'GameUI/Top/Pause');
  await press(page, 'GameUI/Settings/Panel/Sound');
  await waitForNotice(page, cannotSave);
  await waitForCopies(page);
  await press(page, 'GameUI/Settings/Panel/Sound');
  const save = await waitForStored(context, origin, 'the sound on again', (save) => save.soundVolume === 1);
  assert.equal(save.slots[0].levelsPlayed, 1, 'the win is stored again');
  assert.equal(save.currentSaveSlot, 0);
  assert.deepEqual(problems, []);
  await page.close();
}

// Without IndexedDB, and where opening it fails, the game starts, plays without
// saving and says so; what an earlier visit stored is left as it was, even when
// the database opens again later in the run.
async function checkWithoutStorage(context, url, origin, game) {
  const problems = [];
  let page = await newPage(context, problems);
  await game.open(page, `${url}?level=0&slot=0`);
  const before = await waitForStored(context, origin, 'slot 0 in play', (save) => save.currentSaveSlot === 0);
  await page.close();

  page = await newPage(context, problems, removeIndexedDB);
  await game.open(page, `${url}?level=0&slot=1`);
  await waitForNotice(page, cannotSave);
  await game.play(page);
  assert.equal((await page.evaluate(() => window.brackenfold.save())).loaded, true, 'it plays a state in memory');
  await page.close();

  // Refused at the start only: a save written later must not go over what is
  // stored, which this run could not read.
  page = await newPage(context, problems, installStorageFaults);
  await page.addInitScript(() => { window.storageFaults.refuseOpens = 1; });
  await game.open(page, `${url}?level=0&slot=2`);
  await waitForNotice(page, cannotSave);
  await page.close();

  assert.deepEqual(await storedSave(context, origin), before, 'the stored save is untouched');
  assert.deepEqual(problems, []);
}

// Two tabs: the second says that the game is open in another tab and stores
// nothing while the first is open, so the first tab's win stays. Once the first
// closes, the second's next save reads the store again and merges (its own win and
// settings with the first tab's progress) before it writes.
async function checkTwoTabs(context, url, origin, game) {
  const problems = [];
  const first = await newPage(context, problems);
  await game.open(first, `${url}?level=0&slot=0`);
  await waitForStored(context, origin, 'slot 0 in play', (save) => save.currentSaveSlot === 0);
  const second = await newPage(context, problems);
  await game.open(second, `${url}?level=0&slot=0`);
  await waitForNotice(second, otherTab);

  // The second tab switches its sound off: not stored while the first is open.
  await press(second, 'GameUI/Top/Pause');
  await press(second, 'GameUI/Settings/Panel/Sound');
  await press(second, 'GameUI/Settings/Panel/Close');
  await second.waitForFunction(() => window.brackenfold.state().ui.canInteract, null, { timeout: 10000 });
  await first.bringToFront();  // a tab in the background gets few frames
  await game.play(first);
  const firstWin = await waitForStored(context, origin, "the first tab's win",
                                       (save) => save.slots[0].levelsPlayed === 1);
  assert.equal(firstWin.soundVolume, 1, "the second tab's setting is not stored over the first's");
  await first.close();

  await second.bringToFront();
  await game.play(second);
  const merged = await waitForStored(context, origin, 'both wins', (save) => save.slots[0].levelsPlayed === 2);
  assert.equal(merged.soundVolume, 0, "the second tab's own setting is kept");
  assert.equal(merged.currentSaveSlot, 0);
  assert.ok(merged.slots[0].starsCollected[0] >= firstWin.slots[0].starsCollected[0]);
  assert.equal(await second.evaluate(() => window.brackenfold.savesFailed()), 0);
  assert.deepEqual(problems, []);
  await second.close();
}

// Each case in a fresh profile of its own.
async function checkSaveStorage(browser, url, game) {
  const origin = new URL(url).origin;
  const cases = [
    ['a full IndexedDB', checkFullStorage],
    ['site data cleared while the game is open', checkClearedStorage],
    ['no IndexedDB, or one that cannot be opened', checkWithoutStorage],
    ['two tabs', checkTwoTabs],
  ];
  for (const [name, check] of cases) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
    try {
      const cdp = await context.newCDPSession(await context.newPage());
      await check(context, url, origin, game, cdp);
      console.log(`web: the save's storage: ${name}: the game plays, says what it must and loses nothing stored`);
    } finally {
      await context.close();
    }
  }
}

module.exports = { checkSaveStorage };
