// A child's other hand on the tablet: during a drag on level 6 a second finger
// touches elsewhere and lifts. Only the first finger drives the piece, and only its
// own lift drops it. The touches go through chromium's touch events by CDP
// (Input.dispatchTouchEvent): a touchStart puts down the points it carries that are
// not down yet, and in this chromium a touchEnd lifts the points it carries, the
// others staying down.
'use strict';
const assert = require('assert/strict');

// Somewhere below the board with no piece and no button: the second finger's place,
// in the dump's pixels (origin bottom left, y up).
const elsewhere = [640, 40];

async function checkSecondFinger(browser, url, { open, frames }) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1,
                                             hasTouch: true });
  try {
    const page = await context.newPage();
    await open(page, url);
    const cdp = await context.newCDPSession(page);
    const state = () => page.evaluate(() => window.brackenfold.state());
    const start = await state();
    const toPage = ([x, y]) => ({ x, y: start.screen[1] - y });
    const touch = async (type, ...points) => {
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      await frames(page, 3);
    };
    const piece = () => state().then((dump) => ({ dump, piece: dump.pieces.find((p) => p.pieceID === 0) }));

    const grip = toPage(start.pieces.find((p) => p.pieceID === 0).cells[0].screen);
    const first = (dx, dy) => ({ id: 0, x: grip.x + dx, y: grip.y + dy });
    const second = { id: 1, ...toPage(elsewhere) };
    await touch('touchStart', first(0, 0));
    await touch('touchMove', first(40, 20));
    await touch('touchMove', first(120, 40));
    assert.ok((await piece()).piece.held, 'the first finger picked the piece up');

    await touch('touchStart', first(120, 40), second);
    await touch('touchEnd', second);
    const after = await piece();
    assert.ok(after.piece.held, "the second finger's lift leaves the piece held");
    assert.equal(after.dump.ui.moves, 0, "the second finger's lift counts no move");

    // The first finger goes on dragging: its cell goes over tile 1, and its lift drops it there.
    const [hx, hy] = after.piece.cells[0].screen;
    const [tx, ty] = after.dump.tiles.find((t) => t.id === 1).screen;
    let end = first(120 + (tx - hx), 40 - (ty - hy));
    await touch('touchMove', end);
    // The held piece rides above the board, so a finger's step moves its cell a
    // little more or less on screen: one more step takes up what is left.
    const near = (await piece()).piece.cells[0].screen;
    end = { ...end, x: end.x + (tx - near[0]), y: end.y - (ty - near[1]) };
    await touch('touchMove', end);
    const moved = await piece();
    assert.ok(moved.piece.held, 'the piece is still held while the first finger moves');
    assert.ok(Math.abs(moved.piece.cells[0].screen[0] - tx) < 2 && Math.abs(moved.piece.cells[0].screen[1] - ty) < 2,
              `the piece follows the first finger: its cell is at ${moved.piece.cells[0].screen}, not ${[tx, ty]}`);
    await touch('touchEnd', end);
    const dropped = await piece();
    assert.ok(!dropped.piece.held, "the first finger's lift drops the piece");
    assert.equal(dropped.piece.cells[0].tile, 1, 'the piece lies where the first finger left it');
    assert.equal(dropped.dump.ui.moves, 1, "the first finger's lift counts the move");
  } finally {
    await context.close();
  }
}

module.exports = { checkSecondFinger };
