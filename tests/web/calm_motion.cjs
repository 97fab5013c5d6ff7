// The browser's prefers-reduced-motion turns calm motion on from the start, with
// the clock left as it is; without it the game moves as it always does.
'use strict';
const assert = require('assert/strict');

async function calmOnAPage(browser, url, reducedMotion, { open }) {
  const context = await browser.newContext({ reducedMotion });
  try {
    const page = await context.newPage();
    await open(page, url);
    return await page.evaluate(() => window.brackenfold.state().calm);
  } finally {
    await context.close();
  }
}

async function checkReducedMotion(browser, url, helpers) {
  const calm = await calmOnAPage(browser, url, 'reduce', helpers);
  assert.deepEqual(calm, { hideClock: false, calmMotion: true },
                   'prefers-reduced-motion turns calm motion on');
  const lively = await calmOnAPage(browser, url, 'no-preference', helpers);
  assert.deepEqual(lively, { hideClock: false, calmMotion: false },
                   'without the wish the game moves as it always does');
}

module.exports = { checkReducedMotion };
