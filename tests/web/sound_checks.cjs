// The sound on a touch screen, with chromium's own autoplay rules: the page's
// AudioContext waits for the child's first tap, starts on it, and stands still
// while the tab is hidden.
//
// Playwright's page.evaluate runs its function as a user gesture, which would let
// the AudioContext start with no tap at all; until the tap, these checks read the
// page through a DevTools session of their own, which gives none.
'use strict';
const assert = require('assert/strict');

// Every node that plays into an AudioContext's destination feeds an analyser as
// well, so the check hears what reaches the speakers.
function listenAtTheDestination() {
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const result = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      const context = target.context;
      if (!window.destinationAnalyser) window.destinationAnalyser = context.createAnalyser();
      connect.call(this, window.destinationAnalyser);
    }
    return result;
  };
}

// The context's state, the loudest sample the analyser holds and the frames the
// game's audio device has played.
const soundExpression = `(() => {
  const context = window.Module && Module.SDL2 && Module.SDL2.audioContext;
  const analyser = window.destinationAnalyser;
  let peak = 0;
  if (analyser) {
    const samples = new Float32Array(analyser.fftSize);
    analyser.getFloatTimeDomainData(samples);
    for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
  }
  const audio = window.brackenfold && window.brackenfold.audio ? window.brackenfold.audio() : {};
  return { state: context ? context.state : null, peak, framesPlayed: audio.framesPlayed || 0 };
})()`;

async function gesturelessReader(page) {
  const session = await page.context().newCDPSession(page);
  return async (expression) => {
    const answer = await session.send('Runtime.evaluate', { expression, returnByValue: true });
    if (answer.exceptionDetails) throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
    return answer.result.value;
  };
}

async function until(read, expression, test, what) {
  const end = Date.now() + 20000;
  for (;;) {
    const value = await read(expression);
    if (test(value)) return value;
    assert.ok(Date.now() < end, `${what} (last: ${JSON.stringify(value)})`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

const titleReady = `(() => {
  if (!window.brackenfold || window.brackenfold.firstFrameAt === null) return false;
  const dump = window.brackenfold.state();
  const play = (dump.widgets || []).find((w) => w.path === 'Titlescreen/Menu/Play');
  return dump.scene === 'Titlescreen' && !!play && play.interactable && !dump.overlays.loading.showing;
})()`;

// headless chromium never hides a page, so the check hides it as a browser does
// when the child switches tabs: the document says hidden and hears visibilitychange.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    if (hidden) {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The title screen is silent until one tap on an empty spot of the sky; then its
// music reaches the destination. Hidden, the context is suspended and the device
// plays nothing; shown again, the music goes on.
async function checkTapStartsSound(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true });
  try {
    await context.addInitScript(listenAtTheDestination);
    const page = await context.newPage();
    const read = await gesturelessReader(page);
    await page.goto(url);
    await until(read, titleReady, (ready) => ready, 'the title screen comes up');
    const before = await until(read, soundExpression, (s) => s.state !== null, 'the audio device opens');
    assert.equal(before.state, 'suspended', 'no sound before the child has touched the page');
    assert.equal(before.framesPlayed, 0);

    await page.touchscreen.tap(100, 100);
    const heard = await until(read, soundExpression, (s) => s.state === 'running' && s.peak > 0.001 &&
                              s.framesPlayed >= 48000, 'one tap starts the title music');

    await setHidden(page, true);
    await until(read, soundExpression, (s) => s.state === 'suspended', 'a hidden tab is suspended');
    // A block the device asked for just before may still arrive; then nothing does.
    await new Promise((resolve) => setTimeout(resolve, 250));
    const hidden = await read(soundExpression);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const stillHidden = await read(soundExpression);
    assert.equal(stillHidden.state, 'suspended');
    assert.equal(stillHidden.framesPlayed, hidden.framesPlayed, 'nothing plays while the tab is hidden');

    await setHidden(page, false);
    const back = await until(read, soundExpression, (s) => s.state === 'running' &&
                             s.framesPlayed >= hidden.framesPlayed + 24000 && s.peak > 0.001,
                             'the music goes on when the tab is shown again');
    return { heard, hidden: stillHidden, back };
  } finally {
    await context.close();
  }
}

module.exports = { checkTapStartsSound };
