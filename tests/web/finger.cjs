// One finger on a touch screen, as a tablet sends it: a press, moves while it is
// down and a release, through the DevTools protocol's touch events (Playwright's
// touchscreen only taps). Its calls are page.mouse's, so a check plays by touch
// with the same steps. The page's context needs `hasTouch: true`.
'use strict';

async function touchFinger(page) {
  const session = await page.context().newCDPSession(page);
  const send = (type, touchPoints) => session.send('Input.dispatchTouchEvent', { type, touchPoints });
  let at = { x: 0, y: 0 };
  let down = false;
  return {
    async move(x, y) {
      at = { x, y };
      if (down) await send('touchMove', [at]);
    },
    async down() {
      down = true;
      await send('touchStart', [at]);
    },
    async up() {
      down = false;
      await send('touchEnd', []);
    },
  };
}

module.exports = { touchFinger };
