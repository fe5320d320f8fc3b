// A small driver for Chromium's DevTools protocol: starts a headless browser, opens a page and
// sends it commands. Node's own WebSocket carries the protocol; nothing is installed for it.
import { spawn } from 'node:child_process';
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The browser named by BALLWORKS_CHROMIUM, else the first chromium on PATH.
function findChromium() {
  if (process.env.BALLWORKS_CHROMIUM) return process.env.BALLWORKS_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error('no chromium on PATH (set BALLWORKS_CHROMIUM to the browser to use)');
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'ballworks-chromium-'));
  const args = [
    '--headless=new', '--no-first-run', '--no-default-browser-check', '--disable-quic',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-extensions', '--mute-audio', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
  ];
  // Chromium refuses to start as root with its sandbox on; other users keep it.
  if (process.getuid?.() === 0) args.unshift('--no-sandbox');
  const child = spawn(findChromium(), args, { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`chromium did not start:\n${seen}`)), 30000);
    child.stderr.on('data', (chunk) => {
      seen += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (m) { clearTimeout(timer); resolve(m[1]); }
    });
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`chromium ended (${code}):\n${seen}`)); });
  });
  const socket = new WebSocket(address);
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let nextId = 1;
  const waiting = new Map();
  const listeners = [];
  socket.onmessage = (message) => {
    const data = JSON.parse(message.data);
    if (data.id && waiting.has(data.id)) {
      const { resolve, reject, method } = waiting.get(data.id);
      waiting.delete(data.id);
      if (data.error) reject(new Error(`${method}: ${data.error.message}`));
      else resolve(data.result);
    } else if (data.method) {
      for (const listener of listeners) listener(data);
    }
  };
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = nextId++;
    waiting.set(id, { resolve, reject, method });
    socket.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
  });
  return {
    send,
    onEvent: (listener) => listeners.push(listener),
    async close() {
      try { await send('Browser.close'); } catch {}
      socket.close();
      await new Promise((resolve) => { if (child.exitCode !== null) resolve(); else child.on('exit', resolve); setTimeout(resolve, 5000); });
      if (child.exitCode === null) child.kill('SIGKILL');
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One tab: its commands go to its own session.
export async function openPage(browser) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  const logs = [];
  browser.onEvent((e) => {
    if (e.sessionId !== sessionId) return;
    if (e.method === 'Runtime.consoleAPICalled')
      logs.push(e.params.args.map((a) => a.value ?? a.description ?? '').join(' '));
    if (e.method === 'Runtime.exceptionThrown') logs.push('exception: ' + JSON.stringify(e.params.exceptionDetails.exception?.description ?? e.params.exceptionDetails.text));
  });
  await send('Page.enable');
  await send('Runtime.enable');
  return {
    send,
    logs,
    async evaluate(expression) {
      const { result, exceptionDetails } = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      return result.value;
    },
  };
}
