// Plays the web build of Velmora in Debian's headless Chromium through the DevTools protocol, as a
// player on a phone would: waits for the home menu and taps Classic,
// drags a piece onto the board with touch events and finds its blocks in a screenshot, reloads
// and finds the same board, plays a game to its end, and opens the page once more with storage
// refused. Prints the load figures and keeps its screenshots.
//
//   node browser-test.cjs SITE_DIR OUT_DIR
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const {PNG} = require("pngjs");
const puppeteer = require("puppeteer-core");

const [siteDir, outDir] = process.argv.slice(2);
const viewport = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const sceneTimeoutMs = 60000;
const steadyFrames = 600;
const moveSettleMs = 700;
const maxMoves = 200;

const mimeTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
};

// The site on 127.0.0.1, on a port the system picks.
function serve(root) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.resolve(root, "." + (name === "/" ? "/index.html" : name));
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": mimeTypes[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "velmora-chromium-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${userDataDir}`,
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args,
    ignoreDefaultArgs: ["--user-data-dir"],
    defaultViewport: viewport,
  });
  return {browser, userDataDir};
}

// Before the page's own scripts: collect the frame times, and mark the first frame and the first
// scene after loading with what had been transferred by then.
function instrument() {
  window.velmoraRun = {frames: [], stamps: [], firstFrameAt: null, bytesBeforeFirstFrame: null, firstSceneAt: null, firstScene: null};
  const run = window.velmoraRun;
  const transferred = () =>
    performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .reduce((sum, entry) => sum + (entry.transferSize || entry.encodedBodySize || 0), 0);
  Object.defineProperty(window, "Module", {
    configurable: true,
    set(module) {
      delete window.Module;
      module.onFrameTimed = milliseconds => {
        run.frames.push(milliseconds);
        run.stamps.push(performance.now());
        if (run.firstFrameAt === null) {
          run.firstFrameAt = performance.now();
          run.bytesBeforeFirstFrame = transferred();
        }
        if (run.firstSceneAt === null) {
          const scene = module.describeGame().scene;
          if (scene !== "loading" && scene !== "none") {
            run.firstSceneAt = performance.now();
            run.firstScene = scene;
          }
        }
      };
      window.Module = module;
    },
  });
}

const describe = page => page.evaluate(() => Module.describeGame());

async function waitForScene(page, wanted) {
  await page.waitForFunction(
    names => window.Module && Module.describeGame && Module.calledRun && names.includes(Module.describeGame().scene),
    {timeout: sceneTimeoutMs, polling: 50}, wanted);
  // Let the scene's first frames settle (pieces slide in).
  await sleep(800);
  return describe(page);
}

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// A design point of the visible area as a CSS point of the page.
function designToCss(state, x, y) {
  const [ox, oy] = state.design.origin;
  const [cx, cy] = state.design.corner;
  const [w, h] = state.visible;
  return [ox + (x / w) * (cx - ox), oy + (y / h) * (cy - oy)];
}

async function touchDrag(page, from, to, steps = 8) {
  const client = await page.createCDPSession();
  const point = ([x, y]) => [{x, y, radiusX: 4, radiusY: 4, force: 1, id: 1}];
  await client.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(from)});
  for (let step = 1; step <= steps; ++step) {
    const t = step / steps;
    await sleep(20);
    await client.send("Input.dispatchTouchEvent", {
      type: "touchMove", touchPoints: point([from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t]),
    });
  }
  await sleep(20);
  await client.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await client.detach();
}

const tap = (page, at) => touchDrag(page, at, at, 1);

// The same with the mouse, the desktop browser's finger.
async function mouseDrag(page, from, to, steps = 8) {
  await page.mouse.move(from[0], from[1]);
  await page.mouse.down();
  await page.mouse.move(to[0], to[1], {steps});
  await page.mouse.up();
}

// The first scene after loading is the home menu, left through its Classic button.
async function reachClassic(page) {
  let state = await waitForScene(page, ["classic", "home"]);
  if (state.scene === "home") {
    await tap(page, designToCss(state, state.visible[0] * 0.5, state.visible[1] * 0.55));
    state = await waitForScene(page, ["classic"]);
  }
  return state;
}

async function screenshot(page, name) {
  const file = path.join(outDir, name);
  await page.screenshot({path: file});
  return PNG.sync.read(fs.readFileSync(file));
}

function pixel(png, [x, y]) {
  const px = Math.round(x * viewport.deviceScaleFactor);
  const py = Math.round(y * viewport.deviceScaleFactor);
  const at = (py * png.width + px) * 4;
  return [png.data[at], png.data[at + 1], png.data[at + 2]];
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// Cell colours of the board in a screenshot, against the empty board's.
function filledCells(png, emptyPng, state) {
  const filled = [];
  state.cells.forEach((centre, index) => {
    if (distance(pixel(png, centre), pixel(emptyPng, centre)) > 60) {
      filled.push(index);
    }
  });
  return filled;
}

const boardCells = state => state.board.join("").split("").flatMap((cell, index) => (cell === "#" ? [index] : []));

// A small generator of our own, so the scripted game is the same every run.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 2 ** 32;
  };
}

async function placeFirstPiece(page, state) {
  const piece = state.pieces[0];
  const place = piece.places[Math.floor(piece.places.length / 2)];
  await touchDrag(page, piece.from, place.to);
  await sleep(moveSettleMs);
  return place;
}

// A finger holding a piece and circling over the board: the game redraws every frame (the piece,
// its projection and the hint follow the finger). Answers the work and the interval of each frame.
async function holdAndCircle(page, state) {
  await page.evaluate(() => { window.velmoraRun.frames = []; window.velmoraRun.stamps = []; });
  const client = await page.createCDPSession();
  const piece = state.pieces[0];
  const centre = state.cells[27];
  const radius = Math.abs(state.cells[1][0] - state.cells[0][0]) * 2;
  const touch = ([x, y]) => [{x, y, radiusX: 4, radiusY: 4, force: 1, id: 1}];
  await client.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: touch(piece.from)});
  for (let frame = 0; ; ++frame) {
    const angle = frame / 30;
    await client.send("Input.dispatchTouchEvent", {
      type: "touchMove", touchPoints: touch([centre[0] + radius * Math.cos(angle), centre[1] + radius * Math.sin(angle)]),
    });
    await sleep(16);
    // Asking the page costs it time too: now and then only.
    if (frame % 60 === 59 && (await page.evaluate(() => window.velmoraRun.frames.length)) > steadyFrames + 10) {
      break;
    }
  }
  // Far below the board, where the lifted piece fits nowhere.
  await client.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: touch([viewport.width / 2, viewport.height - 4])});
  await client.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await client.detach();
  await sleep(moveSettleMs);
  const {frames, stamps} = await page.evaluate(() => window.velmoraRun);
  const work = frames.slice(5, 5 + steadyFrames);
  const intervals = stamps.slice(5, 6 + steadyFrames).slice(1).map((stamp, index) => stamp - stamps[5 + index]);
  return {work, intervals};
}

async function playToTheEnd(page) {
  const next = random(25);
  let moves = 0;
  for (; moves < maxMoves; ++moves) {
    const state = await describe(page);
    if (state.over) {
      return moves;
    }
    const playable = state.pieces.filter(piece => piece.places.length > 0);
    assert.ok(playable.length > 0, "a game that is not over has a piece that fits");
    const piece = playable[Math.floor(next() * playable.length)];
    const place = piece.places[Math.floor(next() * piece.places.length)];
    // Every other move with the mouse.
    await (moves % 2 === 0 ? touchDrag : mouseDrag)(page, piece.from, place.to, 6);
    await sleep(moveSettleMs);
    const after = await describe(page);
    assert.ok(after.over || after.board.join("") !== state.board.join("") || after.pieces.length !== state.pieces.length,
              `move ${moves + 1} placed its piece`);
  }
  assert.fail(`the game did not end within ${maxMoves} moves`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function main() {
  fs.mkdirSync(outDir, {recursive: true});
  const server = await serve(siteDir);
  const url = `http://127.0.0.1:${server.address().port}/?seed=25`;
  const {browser, userDataDir} = await launch();
  const errors = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", error => errors.push(String(error)));
    page.on("console", message => {
      // Chromium's software WebGL notes every screenshot's read-back; that is the test's doing.
      const noise = message.text().includes("GL Driver Message");
      if (((message.type() === "error" || message.type() === "warn") && !noise) || process.env.VELMORA_WEB_VERBOSE) {
        console.log(`page ${message.type()}: ${message.text()}`);
      }
    });
    await page.evaluateOnNewDocument(instrument);
    // A returning player: the tutorials are behind them, so the first game is a free one.
    await page.evaluateOnNewDocument(() => {
      if (window.localStorage.getItem("velmora-settings") === null) {
        window.localStorage.setItem("velmora-settings", "velmora-settings\t1\nneedShowBombGuide\tb\tfalse\n" +
          "needShowGuide\tb\tfalse\nneedShowSurvivalGuide\tb\tfalse\n#end\t3\n");
      }
    });

    // The first visit: loading, then the first scene.
    await page.goto(url);
    await page.waitForFunction(() => window.velmoraRun.firstFrameAt !== null, {timeout: sceneTimeoutMs, polling: 20});
    await sleep(300);
    await screenshot(page, "loading.png");
    await waitForScene(page, ["home"]);
    await screenshot(page, "home.png");
    const start = await reachClassic(page);
    const load = await page.evaluate(() => window.velmoraRun);
    const empty = await screenshot(page, "classic-start.png");
    assert.deepEqual(boardCells(start), [], "a first game starts on an empty board");
    assert.deepEqual(filledCells(empty, empty, start), []);
    assert.equal(start.pieces.length, 3, "three pieces are dealt");

    // A piece dragged onto the board with a finger shows its blocks where it was dropped.
    const place = await placeFirstPiece(page, start);
    const placed = await describe(page);
    assert.deepEqual(boardCells(placed), [...place.cells].sort((a, b) => a - b), "the piece is on the board");
    const afterDrop = await screenshot(page, "classic-placed.png");
    assert.deepEqual(filledCells(afterDrop, empty, placed), boardCells(placed), "its blocks are drawn in their cells");
    assert.equal(placed.pieces.length, 2, "the placed piece left the tray");

    // A reload resumes the game with the same board.
    await page.reload();
    const resumed = await reachClassic(page);
    assert.deepEqual(resumed.board, placed.board, "the reloaded game has the same board");
    const afterReload = await screenshot(page, "classic-resumed.png");
    assert.deepEqual(filledCells(afterReload, empty, resumed), boardCells(placed), "and draws it");

    // Steady play: a piece held and moved over the board, then let go below it.
    const steady = await holdAndCircle(page, resumed);
    assert.equal(steady.work.length, steadyFrames);
    assert.deepEqual((await describe(page)).board, placed.board, "a piece let go below the board goes back");

    // A scripted game to its end.
    const moves = await playToTheEnd(page);
    await sleep(2500);
    await screenshot(page, "classic-over.png");
    const sounds = await page.evaluate(() => (Module.velmoraAudio ? Module.velmoraAudio.played : -1));
    assert.ok(sounds > 0, "sounds play once the page has been touched");

    // Storage refused (private mode): the game still runs and the page says nothing will be kept.
    const refused = await browser.newPage();
    refused.on("pageerror", error => errors.push(String(error)));
    await refused.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "localStorage", {
        get() { throw new DOMException("storage refused", "SecurityError"); },
      });
    });
    await refused.goto(url);
    await reachClassic(refused);
    const notice = await refused.$eval("#notices", element => element.textContent);
    assert.match(notice, /keeps nothing/, "the page says that nothing will be kept");
    await screenshot(refused, "storage-refused.png");

    assert.deepEqual(errors, [], "no script errors");
    console.log(`web: bytes before the first frame ${load.bytesBeforeFirstFrame}`);
    console.log(`web: first frame at ${load.firstFrameAt.toFixed(0)} ms, first scene (${load.firstScene}) at ${load.firstSceneAt.toFixed(0)} ms`);
    console.log(`web: steady play, ${steadyFrames} frames: work median ${median(steady.work).toFixed(2)} ms, worst ${Math.max(...steady.work).toFixed(2)} ms; ` +
                `frame interval median ${median(steady.intervals).toFixed(2)} ms, worst ${Math.max(...steady.intervals).toFixed(2)} ms`);
    console.log(`web: a scripted game ended after ${moves} moves; ${sounds} sounds played`);
    console.log("web: 1 passed, 0 failed");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, {recursive: true, force: true});
  }
}

main().catch(error => {
  console.error(error);
  console.log("web: 0 passed, 1 failed");
  process.exit(1);
});
