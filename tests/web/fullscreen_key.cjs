// F11 on the page, on a screen larger than the page: fullscreen is asked for from
// the key's own handler (a browser grants it to a user's gesture only, and a request
// from the game's frame has none), and the game keeps to the canvas's size whether
// the browser grants it or not, never the monitor's.
'use strict';
const assert = require('assert/strict');

async function checkFullscreenKey(browser, url, { open, frames }) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 640 },
                                             screen: { width: 1920, height: 1080 }, deviceScaleFactor: 1 });
  try {
    // Each request for fullscreen, with the event whose handler made it.
    await context.addInitScript(() => {
      window.fullscreenAsked = [];
      const request = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...args) {
        window.fullscreenAsked.push(window.event ? window.event.type : 'no event');
        return request.apply(this, args);
      };
    });
    const page = await context.newPage();
    await open(page, url);
    const sizes = () => page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      const ratio = window.devicePixelRatio || 1;
      return {
        game: window.brackenfold.state().screen,
        buffer: [canvas.width, canvas.height],
        shown: [Math.round(canvas.clientWidth * ratio), Math.round(canvas.clientHeight * ratio)],
      };
    });
    for (const press of ['into fullscreen', 'out of it']) {
      await page.keyboard.press('F11');
      await frames(page, 10);
      const now = await sizes();
      assert.deepEqual(now.buffer, now.shown, `after F11 ${press} the canvas draws its size on the page`);
      assert.deepEqual(now.game, now.buffer, `after F11 ${press} the game draws at the canvas's size`);
    }
    const asked = await page.evaluate(() => window.fullscreenAsked);
    assert.deepEqual(asked, ['keydown'], "F11 asks for fullscreen once, from the key's own handler");
  } finally {
    await context.close();
  }
}

module.exports = { checkFullscreenKey };
