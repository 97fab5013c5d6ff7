// A link out of the game, by touch as a grown-up opens it: the title's settings,
// the website button, the parental gate's sum on its pad. The page opens in a tab
// of its own that has no hold on the game's tab and is not told where it came
// from. The maker's site is answered by the test, so nothing leaves the machine.
'use strict';
const assert = require('assert/strict');

const numberWords = {
  three: 3, four: 4, five: 5, six: 6, seven: 7, eight: 8, nine: 9, ten: 10, eleven: 11, twelve: 12,
  thirteen: 13, fourteen: 14, fifteen: 15, sixteen: 16, seventeen: 17, eighteen: 18, nineteen: 19,
};

// "For grown-ups: what is seven times thirteen?" answers 91.
function gateAnswer(question) {
  const words = /what is (\w+) times (\w+)\?/.exec(question);
  assert.ok(words && numberWords[words[1]] && numberWords[words[2]], `the gate asks a sum: "${question}"`);
  return numberWords[words[1]] * numberWords[words[2]];
}

async function frames(page, count) {
  for (let i = 0; i < count; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
}

// Taps the middle of the title screen's widget once it is shown and takes presses.
async function tapWidget(page, path) {
  const handle = await page.waitForFunction((path) => {
    const dump = window.brackenfold.state();
    const widget = (dump.widgets || []).find((w) => w.path === `Titlescreen/${path}`);
    return dump.title && dump.title.canInteract && !dump.title.busy && widget && widget.interactable &&
           widget.opacity >= 1 && { screen: dump.screen, rect: widget.screen };
  }, path, { timeout: 20000 });
  const { screen, rect } = await handle.jsonValue();
  await page.touchscreen.tap(rect[0] + rect[2] / 2, screen[1] - (rect[1] + rect[3] / 2));
  await frames(page, 3);
}

async function checkLinkOpensApart(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, locale: 'en-US' });
  try {
    await context.route(/^https:\/\/www\.nookwell\.example\//,
                        (route) => route.fulfill({ contentType: 'text/html', body: '<title>The maker</title>' }));
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.brackenfold && window.brackenfold.firstFrameAt !== null &&
                               window.brackenfold.state().scene === 'Titlescreen', null, { timeout: 30000 });
    await tapWidget(page, 'Menu/Settings');
    await tapWidget(page, 'Settings/Website');
    const question = await (await page.waitForFunction(() => {
      const gate = window.brackenfold.state().title.gate;
      return gate.open && gate.question;
    }, null, { timeout: 10000 })).jsonValue();
    for (const digit of String(gateAnswer(question))) await tapWidget(page, `Gate/Card/Pad/${digit}`);
    const opened = context.waitForEvent('page', { timeout: 10000 });
    await tapWidget(page, 'Gate/Card/Pad/OK');
    const tab = await opened;
    await tab.waitForLoadState();
    const seen = await tab.evaluate(() => ({ url: location.href, hasOpener: window.opener !== null, referrer: document.referrer }));
    assert.match(seen.url, /^https:\/\/www\.nookwell\.example\//, 'the website opened in a tab of its own');
    assert.equal(seen.hasOpener, false, 'the opened page has no handle on the game');
    assert.equal(seen.referrer, '', 'the opened page is not told where it came from');
    return seen.url;
  } finally {
    await context.close();
  }
}

module.exports = { checkLinkOpensApart };
