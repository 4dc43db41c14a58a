// Starts WebKitGTK, the engine of Safari, for the page's tests: Debian's
// WebKitWebDriver driving WebKitGTK's MiniBrowser on a virtual X server of its
// own (MiniBrowser has no headless mode), with a scratch home folder (its caches
// and downloads) and the language given as LANG, which is where WebKitGTK takes
// it from.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { WebDriverSession } from './webdriver.mjs';

const miniBrowser = process.env.VELMORA_MINIBROWSER
  || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A virtual X server on the first free display, which it names itself.
function startXvfb() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    xvfb.once('error', reject);
    xvfb.stdout.once('data', (data) => resolve({ xvfb, display: `:${data.toString().trim()}` }));
  });
}

async function waitForDriver(address, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      const response = await fetch(`${address}/status`, { signal: AbortSignal.timeout(2000) });
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    if (Date.now() > end) throw new Error(`WebKitWebDriver did not answer at ${address}`);
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
}

// A session in a new MiniBrowser; `stop()` ends it and everything started for it.
export async function launchWebKit(lang) {
  const home = mkdtempSync(path.join(tmpdir(), 'velmora-webkit-'));
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display, HOME: home, LANG: lang, LANGUAGE: '', LC_ALL: '' },
    stdio: 'ignore',
  });
  const stop = async (session) => {
    await session?.end().catch(() => {});
    driver.kill();
    xvfb.kill();
    rmSync(home, { recursive: true, force: true });
  };
  try {
    const address = `http://127.0.0.1:${port}`;
    await waitForDriver(address, 30000);
    const session = await WebDriverSession.start(address, {
      'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
    });
    session.stop = () => stop(session);
    return session;
  } catch (error) {
    await stop(null);
    throw error;
  }
}
