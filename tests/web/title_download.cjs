// What a child waits for: every request the page makes from its load until the
// title can be played (Play ready, the logo's cover gone, presses taken), each
// file once, fewer than 25 of them, at most 2 MB gzipped as they came; and that
// the server answers a file the browser already has with a 304 and no body.
// Called by smoke.cjs.
'use strict';
const assert = require('assert/strict');
const zlib = require('zlib');

const kMostRequests = 24;
const kMostGzippedBytes = 2e6;
// What the page's second load finds in the browser's cache, and asks again about.
const kRevalidated = ['/brackenfold.js', '/brackenfold.wasm', '/brackenfold.data', '/assets/Pictures/Logo.png'];

// Keeps every request of the page from now on; call before it loads.
function watchRequests(page) {
  const requests = [];
  page.on('request', (request) => requests.push(request));
  return requests;
}

// Waits for the title as a child can press it, and gives the time it was first
// seen so (ms since 1970, as request timings are). The check runs on every frame,
// so it sees the title's first frame of input before anything asked for then
// (the menu music) is fetched, on the next.
async function waitForPlayableTitle(page) {
  const playable = await page.waitForFunction(() => {
    if (!window.brackenfold || window.brackenfold.firstFrameAt === null) return false;
    const dump = window.brackenfold.state();
    const play = (dump.widgets || []).find((w) => w.path === 'Titlescreen/Menu/Play');
    const loading = dump.overlays.loading;
    const ready = dump.scene === 'Titlescreen' && play && play.interactable && !loading.showing &&
                  !loading.fading && dump.title && dump.title.canInteract;
    return ready && performance.timeOrigin + performance.now();
  }, null, { timeout: 30000 });
  return playable.jsonValue();
}

// The requests made before the title could be played, with what each brought
// gzipped (nothing for an answer without a body).
async function requestsBeforePlayable(requests, playableAt) {
  const counted = [];
  for (const request of requests.slice()) {
    const response = await request.response();
    if (request.timing().startTime > playableAt) continue;
    const body = response && response.status() === 200 ? await response.body() : Buffer.alloc(0);
    counted.push({ path: new URL(request.url()).pathname, gzipped: zlib.gzipSync(body, { level: 9 }).length });
  }
  return counted;
}

async function checkTitleDownload(page, requests) {
  const counted = await requestsBeforePlayable(requests, await waitForPlayableTitle(page));
  const times = new Map();
  for (const { path } of counted) times.set(path, (times.get(path) || 0) + 1);
  const repeated = [...times].filter(([, count]) => count > 1).map(([path, count]) => `${path} ${count} times`);
  assert.deepEqual(repeated, [], 'each file is fetched once before the title can be played');
  assert.ok(counted.length <= kMostRequests,
            `${counted.length} requests before the title can be played: ${[...times.keys()].join(' ')}`);
  const gzipped = counted.reduce((sum, c) => sum + c.gzipped, 0);
  assert.ok(gzipped <= kMostGzippedBytes,
            `${(gzipped / 1e6).toFixed(2)} MB gzipped before the title can be played, at most 2 MB`);
  return { requests: counted.length, gzipped };
}

// The page loaded twice in one browser: the second load's requests for what the
// first fetched are answered 304, with no body, as the server sees them.
async function checkRepeatsAreNotModified(browser, server, url) {
  const answers = new Map();
  const note = (request, response) =>
    response.on('finish', () => answers.set(new URL(request.url, 'http://127.0.0.1').pathname, response.statusCode));
  const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
  try {
    const page = await context.newPage();
    const loaded = async () => {
      await page.waitForFunction(() => window.brackenfold && window.brackenfold.firstFrameAt !== null, null,
                                 { timeout: 30000 });
      for (let i = 0; kRevalidated.some((name) => !answers.has(name)); ++i) {
        assert.ok(i < 300, `the page asked for ${kRevalidated.filter((name) => !answers.has(name)).join(' ')}`);
        await page.waitForTimeout(100);
      }
    };
    server.on('request', note);
    await page.goto(url);
    await loaded();
    answers.clear();
    await page.goto(url);
    await loaded();
    const statuses = kRevalidated.map((name) => `${name} ${answers.get(name)}`);
    assert.deepEqual(statuses, kRevalidated.map((name) => `${name} 304`), 'a repeat is not sent again');
  } finally {
    server.off('request', note);
    await context.close();
  }
}

module.exports = { watchRequests, checkTitleDownload, checkRepeatsAreNotModified };
