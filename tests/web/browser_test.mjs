// The browser build in headless Chromium, as a phone player meets it: the page loads to Home,
// a save put in the browser's storage survives a reload, Play opens level 2 (that first tap
// also takes the page to full screen and starts its sound), its solution is
// played with touches (a plank dragged out of the tray, turned, the ball tapped), the level is
// completed, and after another reload the star is still there.
//
//   node --experimental-websocket tests/web/browser_test.mjs URL SAVE.dat [SHOTS_DIR]
//
// SAVE.dat is the save to start from (level 2 unlocked); SHOTS_DIR gets home.png, level.png
// and result.png at 1080×2400.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser, openPage } from './cdp.mjs';

const [url, savePath, shots] = process.argv.slice(2);
if (!url || !savePath) {
  console.error('usage: browser_test.mjs URL SAVE.dat [SHOTS_DIR]');
  process.exit(2);
}
const DATA = '/libsdl/Ballworks/Ballworks';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const started = Date.now();
let passed = 0, failed = 0;

function check(ok, what) {
  if (ok) { passed++; console.log(`ok: ${what}`); }
  else { failed++; console.log(`FAIL: ${what}`); }
  return ok;
}

const browser = await launchBrowser();
let page;
try {
  page = await openPage(browser);
  // A phone: 360×800 CSS pixels at three device pixels each (1080×2400), touch only.
  const TALL = { width: 360, height: 800, deviceScaleFactor: 3 };
  await page.send('Emulation.setDeviceMetricsOverride', { ...TALL, mobile: true });
  await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

  // One frame of the page (the game steps once in each), so a finger's moves arrive one a frame.
  const frame = () => page.evaluate('new Promise((resolve) => requestAnimationFrame(() => resolve(true)))');
  async function waitFor(expression, what, seconds = 60) {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      try { if (await page.evaluate(expression)) return true; } catch {}
      await sleep(100);
    }
    throw new Error(`timed out after ${seconds} s waiting for ${what}; page log:\n${page.logs.slice(-30).join('\n')}`);
  }
  async function load(how) {
    if (how === 'reload') await page.send('Page.reload', { ignoreCache: false });
    else await page.send('Page.navigate', { url });
    // The loading cover first, then the game's own word that a screen is up.
    await sleep(200);
    await waitFor("window.Module && Module.ready === true && Module.scene === 'Home'", 'Home');
  }
  async function shot(name) {
    if (!shots) return;
    await sleep(50);
    const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(shots, name), Buffer.from(data, 'base64'));
  }
  // The game speaks in drawing pixels; touches are in CSS pixels.
  async function toCss(point) {
    if (!point) throw new Error('nothing on the screen there');
    const [x, y] = point.split(',').map(Number);
    const scale = await page.evaluate('Module.canvas.width / Module.canvas.clientWidth');
    return { x: x / scale, y: y / scale };
  }
  const objectAt = async (path) => toCss(await page.evaluate(
    `Module.ccall('ballworks_object_screen', 'string', ['string'], [${JSON.stringify(path)}])`));
  const worldAt = async (x, y) => toCss(await page.evaluate(
    `Module.ccall('ballworks_world_to_screen', 'string', ['number', 'number'], [${x}, ${y}])`));
  const stars = (level) => page.evaluate(`Module.ccall('ballworks_level_stars', 'number', ['string'], ['${level}'])`);

  async function touch(type, point) {
    await page.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
  }
  // The game's own pace: its gestures and animations count frames, and a loaded machine draws
  // fewer of them a second.
  async function frames(n) { for (let i = 0; i < n; i++) await frame(); }
  async function tap(point) {
    await touch('touchStart', point);
    await frame(); await frame(); await frame();
    await touch('touchEnd', point);
    await frame(); await frame();
  }
  // A finger moving through world points, one frame each.
  async function stroke(points) {
    await touch('touchStart', points[0]);
    await frame();
    for (const p of points.slice(1)) { await touch('touchMove', p); await frame(); }
    await frame();
    await touch('touchEnd', points[points.length - 1]);
    await frames(2);
  }

  if (shots) mkdirSync(shots, { recursive: true });
  await load('navigate');
  check(true, `Home is up after ${((Date.now() - started) / 1000).toFixed(1)} s`);
  const size = await page.evaluate('[Module.canvas.width, Module.canvas.height, devicePixelRatio]');
  check(size[0] === 1080 && size[1] === 2400, `the game draws the whole phone screen at its density (${size.join(' × ')})`);
  await sleep(1500); // Home's entrance has played
  await shot('home.png');

  // The starting save goes into the browser's storage through the page's own flush.
  const save = [...readFileSync(savePath)];
  await page.evaluate(`(() => { const flushes = Module.flushes || 0;
    FS.writeFile('${DATA}/game.dat', new Uint8Array(${JSON.stringify(save)}));
    Module.flushNow();
    return new Promise((resolve) => { const t = setInterval(() => { if ((Module.flushes || 0) > flushes) { clearInterval(t); resolve(true); } }, 20); });
  })()`);
  await load('reload');
  check(await page.evaluate(`FS.readFile('${DATA}/game.dat').length`) === save.length,
        'a save stored in the browser is there after a reload');

  await sleep(800);
  await tap(await objectAt('Canvas/SafeArea/PlayButton'));
  await waitFor("Module.scene === '2'", 'level 2 after Play', 20);
  check(true, 'Play opens level 2');
  const unlocked = await page.evaluate("[!!document.fullscreenElement, Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state].join(' ')");
  check(unlocked === 'true running', `the first tap fills the screen and lets the game sound (full screen, sound: ${unlocked})`);
  await sleep(1500); // the level's entrance

  // Level 2's solution, read from the level the page loaded: the plank out of the tray to its
  // hint's place, turned to the hint's angle. A carried piece rides half a unit above the finger,
  // so the finger lets go below the place.
  const hint = await page.evaluate(`(() => {
    const scene = JSON.parse(FS.readFile('/assets/scenes/2.json', { encoding: 'utf8' }));
    const ghost = scene.objects.find((o) => o.tag === 'Hint');
    return ghost && { x: ghost.position[0], y: ghost.position[1], rotation: ghost.rotation || 0 };
  })()`);
  if (!hint) throw new Error('level 2 has no hint ghost to play its solution from');
  const from = await objectAt('Shell/Canvas/Tray/Entries/Plank');
  const to = await worldAt(hint.x, hint.y - 0.5);
  const drag = [];
  for (let i = 0; i <= 20; i++) drag.push({ x: from.x + (to.x - from.x) * i / 20, y: from.y + (to.y - from.y) * i / 20 });
  await stroke(drag);
  await frames(25);
  if (hint.rotation !== 0) {
    await tap(await worldAt(hint.x, hint.y)); // the placed plank: its rotation handle opens
    await frames(25);
    // Around the piece a little past the angle: the turn settles on the nearest 15° step.
    const end = hint.rotation + Math.sign(hint.rotation) * 5;
    const turn = [];
    for (let i = 0; i <= 30; i++) {
      const r = (end * i / 30) * Math.PI / 180;
      turn.push(await worldAt(hint.x + Math.cos(r) * 0.8, hint.y + Math.sin(r) * 0.8));
    }
    await stroke(turn);
    await frames(25);
  }
  await tap(await worldAt(3.5, -2.0)); // away from the piece: the handle closes
  await frames(30);
  await shot('level.png');
  await tap(await worldAt(0, 6.7)); // the ball on its launch platform

  await waitFor("Module.ccall('ballworks_level_stars', 'number', ['string'], ['2']) === 1", 'the star of level 2', 90);
  check(true, 'level 2 is completed with its star');
  const replay = await page.evaluate(`JSON.parse(FS.readFile('${DATA}/replays/2.json', { encoding: 'utf8' })).result`);
  check(replay && replay.completed === true, `the visit is in the replay folder (${JSON.stringify(replay)})`);
  await sleep(2500); // the result panel counts its reward
  await shot('result.png');

  await sleep(500); // the page copies the save soon after the game writes it
  await load('reload');
  check(await stars('2') === 1, 'after a reload the star of level 2 is kept');
  check(await page.evaluate(`FS.analyzePath('${DATA}/replays/2.json').exists`), 'and so is the replay');
} catch (error) {
  failed++;
  console.log(`FAIL: ${error.message}`);
  // What the page showed when it went wrong.
  if (page && shots) {
    try {
      const { data } = await page.send('Page.captureScreenshot', { format: 'png' });
      writeFileSync(join(shots, 'failure.png'), Buffer.from(data, 'base64'));
      console.log(`the page at the failure: ${join(shots, 'failure.png')}`);
    } catch {}
  }
} finally {
  await browser.close();
}
console.log(`browser test: ${((Date.now() - started) / 1000).toFixed(1)} s`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
