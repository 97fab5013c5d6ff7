// The browser smoke test: serves the web build on 127.0.0.1, opens it in Debian's
// chromium (headless, software WebGL2 through SwiftShader, its own autoplay rules),
// plays the first level to its win by touch at positions from the page's state
// dump, reloads, and checks that the save file survived the reload and was read back; then that
// the page is sharp and playable at twice the pixel density, and that a browser
// without WebGL2 gets a message. It prints the first download's size and the
// time to the first frame. Before the title can be played, each file comes once
// and all of it within 2 MB gzipped (title_download.cjs); a second load gets 304s
// for what the browser already has. The sound starts on a tap and stops in a
// hidden tab (sound_checks.cjs), and a link opens apart from the game
// (link_checks.cjs). Last, a test page loads an asset that the first download
// left out, which the asset layer fetches from beside the page.
// node smoke.cjs BUILD_FOLDER OUT_FOLDER FETCH_PAGE_FOLDER   (playwright-core on NODE_PATH)
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');
const { serve } = require('../../scripts/web/serve.cjs');
const { touchFinger } = require('./finger.cjs');
const { checkLinkOpensApart } = require('./link_checks.cjs');
const { checkTapStartsSound } = require('./sound_checks.cjs');
const titleDownload = require('./title_download.cjs');
const { checkSecondFinger } = require('./second_finger.cjs');
const { checkFullscreenKey } = require('./fullscreen_key.cjs');
const { checkSaveStorage } = require('./save_store.cjs');
const { checkReducedMotion } = require('./calm_motion.cjs');

const [buildFolder, outFolder, fetchPageFolder] = process.argv.slice(2);
// The first level's solution: each piece's quarter turns in its slot, and the
// tile its first cell goes to (tests/scripts/level1_win.txt plays the same).
const solution = [
  { pieceID: 0, quarterTurns: 1, tile: 1 },
  { pieceID: 1, quarterTurns: 3, tile: 4 },
];
const firstDownload = ['index.html', 'brackenfold.js', 'brackenfold.wasm', 'brackenfold.data'];

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('chromium is not on PATH: scripts/setup-web.sh installs it');
}

async function frames(page, count) {
  for (let i = 0; i < count; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
}

// From the dump's pixels (origin bottom left, y up) to the page's CSS pixels.
function toPage(dump, [x, y], ratio) {
  return [x / ratio, (dump.screen[1] - y) / ratio];
}

function middleOf(piece) {
  const sum = piece.cells.reduce((s, c) => [s[0] + c.screen[0], s[1] + c.screen[1]], [0, 0]);
  return [sum[0] / piece.cells.length, sum[1] / piece.cells.length];
}

async function play(page, ratio) {
  const finger = await touchFinger(page);
  const state = () => page.evaluate(() => window.brackenfold.state());
  const start = await state();
  const tiles = new Map(start.tiles.map((t) => [t.id, t.screen]));
  for (const step of solution) {
    const piece = start.pieces.find((p) => p.pieceID === step.pieceID);
    assert.ok(piece, `piece ${step.pieceID} is in the dump`);
    const [cx, cy] = toPage(start, middleOf(piece), ratio);
    for (let t = 0; t < step.quarterTurns; ++t) {
      await finger.move(cx, cy);
      await finger.down();
      await frames(page, 3);
      await finger.up();
      await frames(page, 3);
    }
    await finger.move(cx, cy);
    await finger.down();
    await frames(page, 3);
    await finger.move(cx + 30, cy - 30);
    await frames(page, 3);
    const held = (await state()).pieces.find((p) => p.pieceID === step.pieceID);
    assert.ok(held.held, `piece ${step.pieceID} was picked up`);
    const [hx, hy] = toPage(start, held.cells[0].screen, ratio);
    const [tx, ty] = toPage(start, tiles.get(step.tile), ratio);
    await finger.move(cx + 30 + (tx - hx), cy - 30 + (ty - hy));
    await frames(page, 3);
    await finger.up();
    await frames(page, 3);
    const dropped = (await state()).pieces.find((p) => p.pieceID === step.pieceID);
    assert.equal(dropped.cells[0].tile, step.tile, `piece ${step.pieceID} landed on tile ${step.tile}`);
  }
  // The win is announced a moment after the board is solved.
  await page.waitForFunction(() => window.brackenfold.state().events.gameWinEvent === 1, null, { timeout: 20000 });
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.brackenfold && window.brackenfold.firstFrameAt !== null, null,
                             { timeout: 30000 });
  await page.waitForFunction(() => window.brackenfold.state().ready === true, null, { timeout: 30000 });
  // The puzzle's interface takes game input from a second after the level starts.
  await page.waitForFunction(() => {
    const ui = window.brackenfold.state().ui;
    return ui === null || ui.canInteract === true;
  }, null, { timeout: 30000 });
}

// A phone-like page at twice the pixel density: the drawing buffer has the device's
// pixels, and a press lands where the dump says the piece is.
async function checkHighDensity(browser, url) {
  const context = await browser.newContext({ viewport: { width: 900, height: 600 }, deviceScaleFactor: 2, hasTouch: true });
  try {
    const page = await context.newPage();
    await open(page, url);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    assert.deepEqual(canvas, [1800, 1200, 900, 600], 'the canvas draws every device pixel');
    const start = await page.evaluate(() => window.brackenfold.state());
    assert.deepEqual(start.screen, [1800, 1200], 'the game draws at the canvas size');
    const [cx, cy] = toPage(start, middleOf(start.pieces[0]), 2);
    const finger = await touchFinger(page);
    await finger.move(cx, cy);
    await finger.down();
    await frames(page, 3);
    await finger.move(cx + 30, cy - 30);
    await frames(page, 3);
    const held = (await page.evaluate(() => window.brackenfold.state())).pieces[0];
    assert.ok(held.held, 'a press on the piece picks it up at twice the density');
  } finally {
    await context.close();
  }
}

// The game steps 30 times a second whatever the display's rate. The page runs on a
// clock that only the test moves, from the start (a clock paused later may step
// back once under a slow frame), whose frame callbacks come every 16 ms, 62.5 a
// second: two seconds of them step the game 60 times, not 125. A tab hidden for a
// minute gets no frame callbacks; shown again, the game goes on at its rate, with
// no burst of steps to catch up.
async function checkStepRate(browser, url) {
  const context = await browser.newContext({ viewport: { width: 640, height: 360 }, deviceScaleFactor: 1 });
  try {
    await context.clock.install();
    await context.clock.pauseAt(Date.now() + 1000);
    const page = await context.newPage();
    await page.goto(url);
    const frame = () => page.evaluate(() => window.brackenfold.firstFrameAt !== null && window.brackenfold.state().frame);
    for (let i = 0; !(await frame()); ++i) {
      assert.ok(i < 300, 'the level starts on the held clock');
      await page.clock.runFor(100);
    }
    const before = await frame();
    await page.clock.runFor(2000);
    const stepped = (await frame()) - before;
    assert.ok(Math.abs(stepped - 60) <= 1, `two seconds of 62.5 Hz frame callbacks stepped the game ${stepped} times`);
    const hidden = await frame();
    await page.clock.fastForward(60000);
    await page.clock.runFor(1000);
    const back = (await frame()) - hidden;
    assert.ok(Math.abs(back - 31) <= 1, `a minute hidden and a second shown stepped the game ${back} times`);
    return { stepped, back };
  } finally {
    await context.close();
  }
}

// The game's log lines reach the console at their level: info lines as logs,
// warnings as warnings and errors as errors.
function collectLogLines(page) {
  const lines = [];
  page.on('console', (message) => {
    const level = /^\[(info|warning|error)\] /.exec(message.text());
    if (level) lines.push({ level: level[1], type: message.type(), text: message.text() });
  });
  return lines;
}

function checkLogLevels(lines) {
  const consoleType = { info: 'log', warning: 'warning', error: 'error' };
  assert.ok(lines.some((line) => line.level === 'info'), 'the game wrote an info line');
  for (const line of lines) assert.equal(line.type, consoleType[line.level], `console type of "${line.text}"`);
}

// A browser without WebGL2 gets a message instead of a blank page.
async function checkWithoutWebGl2(url, options) {
  const browser = await chromium.launch({ ...options, args: [...options.args, '--disable-webgl2'] });
  try {
    const page = await browser.newPage();
    await page.goto(url);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await message.textContent(), /WebGL 2/);
  } finally {
    await browser.close();
  }
}

// An asset above the preload limit is not in the first download, and arrives
// through the asset layer all the same; one that is nowhere fails with a reason.
async function checkFetchOnDemand(browser) {
  assert.ok(!fs.readFileSync(path.join(fetchPageFolder, 'asset_fetch_page.data')).includes('fetched on demand'),
            'the large asset is not preloaded');
  const server = await serve(fetchPageFolder);
  try {
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/asset_fetch_page.html`);
    await page.waitForFunction(() => window.assetFetch !== undefined, null, { timeout: 20000 });
    const result = await page.evaluate(() => window.assetFetch);
    const expectedBytes = fs.statSync(path.join(fetchPageFolder, 'assets/OnDemand/big.txt')).size;
    assert.equal(result.fetchedOk, true, 'the large asset loaded');
    assert.equal(result.fetchedBytes, expectedBytes);
    assert.equal(result.fetchedStartsWith, 'fetched on deman');
    assert.equal(result.absentFailed, true, 'an asset that is nowhere fails');
    assert.match(result.absentError, /there is no file/);
    await page.close();
  } finally {
    server.close();
  }
}

async function main() {
  fs.mkdirSync(outFolder, { recursive: true });
  const gzipped = firstDownload.reduce(
      (sum, name) => sum + zlib.gzipSync(fs.readFileSync(path.join(buildFolder, name)), { level: 9 }).length, 0);
  console.log(`web: first download (${firstDownload.join(' + ')}) ${(gzipped / 1e6).toFixed(2)} MB gzipped`);
  assert.ok(gzipped <= 1.6e6, 'the first download is at most 1.6 MB gzipped');

  const server = await serve(buildFolder);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const levelUrl = `${url}?level=0`;
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const options = {
    executablePath: chromiumPath(),
    headless: true,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      // Nothing leaves the machine: no updates, sync, metrics or safe-browsing lookups.
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-default-apps', '--disable-domain-reliability', '--disable-client-side-phishing-detection',
      '--no-first-run', '--no-default-browser-check', '--metrics-recording-only',
      ...(root ? ['--no-sandbox'] : []),
    ],
  };
  const browser = await chromium.launch(options);
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(String(error)));
    const logLines = collectLogLines(page);
    // A child's start: the logo, then the title screen with its Play button.
    const titleRequests = titleDownload.watchRequests(page);
    await page.goto(url);
    await page.waitForFunction(() => window.brackenfold && window.brackenfold.firstFrameAt !== null, null,
                               { timeout: 30000 });
    const firstFrame = await page.evaluate(() => window.brackenfold.firstFrameAt);
    console.log(`web: page load to the first frame (the logo): ${(firstFrame / 1000).toFixed(2)} s`);
    const title = await titleDownload.checkTitleDownload(page, titleRequests);
    await page.screenshot({ path: path.join(outFolder, 'web-title.png') });
    console.log(`web: the boot leads to the title screen with Play ready, after ${title.requests} requests, ` +
                `${(title.gzipped / 1e6).toFixed(2)} MB gzipped`);
    // A fresh profile has no save; the start writes one and stores it in the browser.
    await page.waitForFunction(() => window.brackenfold.savesStored() >= 1, null, { timeout: 10000 });
    const before = await page.evaluate(() => window.brackenfold.save());

    await open(page, levelUrl);
    const levelFrame = await page.evaluate(() => window.brackenfold.firstFrameAt);
    console.log(`web: page load to first frame of level 1: ${(levelFrame / 1000).toFixed(2)} s`);
    const after = await page.evaluate(() => window.brackenfold.save());
    assert.equal(before.foundAtStart, false, 'a fresh browser profile has no save');
    assert.equal(after.foundAtStart, true, 'the save file survived the reload');
    assert.equal(after.loaded, true, 'the save file was read back');
    const screenshot = path.join(outFolder, 'web-level1.png');
    await page.screenshot({ path: screenshot });
    console.log(`web: screenshot ${screenshot}`);

    await play(page, 1);
    assert.deepEqual(problems, [], 'the page raised no errors');
    console.log('web: level 1 won in the browser; the save survived a reload');
    checkLogLevels(logLines);
    console.log('web: the game\'s log lines reach the console at their level');

    const sound = await checkTapStartsSound(browser, url);
    console.log(`web: one tap starts the title music (peak ${sound.heard.peak.toFixed(3)} at the destination, ` +
                `${sound.heard.framesPlayed} frames played); hidden, the sound is ${sound.hidden.state}`);

    const link = await checkLinkOpensApart(browser, url);
    console.log(`web: the website opens in a tab of its own with no hold on the game's (${link})`);

    const steps = await checkStepRate(browser, levelUrl);
    console.log(`web: on a 62.5 Hz display the game stepped ${steps.stepped} times in 2 s, ` +
                `and ${steps.back} in the second after a minute hidden`);

    await checkHighDensity(browser, levelUrl);
    console.log('web: sharp and playable at devicePixelRatio 2');

    await checkSecondFinger(browser, `${url}?level=5`, { open, frames });
    console.log("web: a second finger's lift leaves the first finger's drag going");

    await checkFullscreenKey(browser, levelUrl, { open, frames });
    console.log("web: F11 asks for fullscreen from its key's handler; the game keeps to the canvas");

    await checkReducedMotion(browser, levelUrl, { open });
    console.log('web: prefers-reduced-motion starts the game with calm motion');

    await checkFetchOnDemand(browser);
    console.log('web: a large asset is fetched on demand through the asset layer');

    await titleDownload.checkRepeatsAreNotModified(browser, server, url);
    console.log('web: what the browser already has is answered 304 on the next load');

    await checkSaveStorage(browser, url, { open, play: (page) => play(page, 1) });
  } finally {
    await browser.close();
  }
  try {
    await checkWithoutWebGl2(url, options);
    console.log('web: without WebGL2 the page says so');
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
