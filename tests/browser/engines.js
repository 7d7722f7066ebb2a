// The three browser engines the tests render pages in, behind one small interface:
//
//   const engine = await openEngine('chromium' | 'firefox' | 'webkit', { env });
//   await engine.goto('file:///...');  const result = await engine.evaluate(fn, arg);
//   const png = await engine.screenshot('table');  await engine.close();
//
// Chromium is driven by playwright-core, Firefox by puppeteer-core (WebDriver BiDi), WebKit
// by WebKitGTK's own WebDriver server on a virtual X display, spoken to over plain HTTP on
// the loopback address. Each uses the browser Debian installs; nothing is downloaded, and
// pages are local files. env is added to each browser's environment (FONTCONFIG_FILE).
'use strict';

const fs = require('fs');
const os = require('os');
const net = require('net');
const path = require('path');
const { spawn } = require('child_process');

const ENGINES = ['chromium', 'firefox', 'webkit'];

function requireDriver(name) {
  try {
    return require(name);
  } catch (e) {
    throw new Error(`${name} is missing: run bin/setup (it runs npm ci in tests/browser)`);
  }
}

async function openChromium(env) {
  const { chromium } = requireDriver('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.WL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    env: { ...process.env, ...env },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const page = context.pages()[0] || (await context.newPage());
  // Only local files: nothing is fetched from anywhere else.
  await page.route('**/*', (route) =>
    route.request().url().startsWith('file://') ? route.continue() : route.abort());
  return {
    name: 'chromium',
    version: `Chromium ${context.browser() ? context.browser().version() : 'unknown'}`,
    goto: async (url) => { await page.goto(url); },
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    screenshot: (selector) => page.locator(selector).first().screenshot(),
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

async function openFirefox(env) {
  const puppeteer = requireDriver('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.WL_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    env: { ...process.env, ...env },
    // Only local files: every request over the network goes to a closed loopback port.
    extraPrefsFirefox: {
      'network.proxy.type': 1,
      'network.proxy.http': '127.0.0.1',
      'network.proxy.http_port': 9,
      'network.proxy.ssl': '127.0.0.1',
      'network.proxy.ssl_port': 9,
      'network.proxy.no_proxies_on': '',
    },
  });
  const page = (await browser.pages())[0] || (await browser.newPage());
  return {
    name: 'firefox',
    version: `Firefox ${(await browser.version()).replace(/^[^/]*\//, '')}`,
    goto: async (url) => { await page.goto(url, { waitUntil: 'load' }); },
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    screenshot: async (selector) => Buffer.from(await (await page.$(selector)).screenshot()),
    close: () => browser.close(),
  };
}

// A free TCP port on the loopback address.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// Waits until check() holds, polling; gives up after the timeout with what it waited for.
async function waitFor(what, check, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      if (await check()) return;
    } catch (e) { /* not up yet */ }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// The pixels of a rectangle of the virtual display, read from the frame buffer that Xvfb
// keeps as an XWD file (-fbdir), as PNG. WebKitGTK's WebDriver screenshots come out blank
// on a display without GL, but the window on the display holds the page.
function frameBufferPng(file, { x, y, w, h }) {
  const { PNG } = requireDriver('pngjs');
  const xwd = fs.readFileSync(file);
  const field = (n) => xwd.readUInt32BE(4 * n);
  const [headerSize, depth, width, height, bitsPerPixel, bytesPerLine, colours] =
    [field(0), field(3), field(4), field(5), field(11), field(12), field(19)];
  if (depth !== 24 || bitsPerPixel !== 32) throw new Error(`frame buffer of depth ${depth}, ${bitsPerPixel} bits a pixel: 24 and 32 expected`);
  const pixels = headerSize + 12 * colours;
  const [left, top] = [Math.round(x), Math.round(y)];
  const [right, bottom] = [Math.min(width, left + Math.round(w)), Math.min(height, top + Math.round(h))];
  const png = new PNG({ width: Math.max(1, right - left), height: Math.max(1, bottom - top) });
  for (let row = top; row < bottom; ++row) {
    for (let column = left; column < right; ++column) {
      const value = xwd.readUInt32LE(pixels + row * bytesPerLine + 4 * column);
      const at = 4 * ((row - top) * png.width + (column - left));
      png.data[at] = (value >> 16) & 255;
      png.data[at + 1] = (value >> 8) & 255;
      png.data[at + 2] = value & 255;
      png.data[at + 3] = 255;
    }
  }
  return PNG.sync.write(png);
}

async function openWebKit(env) {
  // A virtual display of its own: -displayfd picks a free display number; -fbdir keeps its
  // frame buffer in a file, for screenshots.
  const frames = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-xvfb-'));
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-nolisten', 'tcp', '-screen', '0', '1280x1024x24',
    '-fbdir', frames], { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.on('error', (e) => reject(new Error(`cannot start Xvfb: ${e.message}`)));
    xvfb.on('exit', () => reject(new Error('Xvfb ended before it gave a display')));
    xvfb.stdout.on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
  });
  const port = await freePort();
  const driver = spawn(process.env.WL_WEBKITDRIVER || 'WebKitWebDriver',
    [`--port=${port}`, '--host=local'],
    { stdio: 'ignore', env: { ...process.env, ...env, DISPLAY: display } });
  const stop = () => {
    driver.kill();
    xvfb.kill();
    fs.rmSync(frames, { recursive: true, force: true });
  };
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, where, body) => {
    const response = await fetch(base + where, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) throw new Error(`WebKit: ${answer.value && answer.value.message}`);
    return answer.value;
  };
  try {
    await waitFor('WebKitWebDriver', async () => (await call('GET', '/status')).ready !== undefined);
    const session = await call('POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { args: ['--automation'] } } },
    });
    const id = session.sessionId;
    return {
      name: 'webkit',
      version: `WebKitGTK ${session.capabilities.browserVersion}`,
      goto: (url) => call('POST', `/session/${id}/url`, { url }),
      evaluate: (fn, arg) => call('POST', `/session/${id}/execute/sync`,
        { script: `return (${fn.toString()})(arguments[0]);`, args: [arg] }),
      // The element as the display shows it: the window stands at the display's top left
      // corner, its page below the browser's tool bar.
      screenshot: async (selector) => {
        const box = await call('POST', `/session/${id}/execute/sync`, {
          script: `const r = document.querySelector(arguments[0]).getBoundingClientRect();
            return { x: window.screenX + window.outerWidth - window.innerWidth + r.left,
                     y: window.screenY + window.outerHeight - window.innerHeight + r.top,
                     w: r.width, h: r.height };`,
          args: [selector],
        });
        await new Promise((r) => setTimeout(r, 500)); // the window painted
        return frameBufferPng(path.join(frames, 'Xvfb_screen0'), box);
      },
      close: async () => {
        try {
          await call('DELETE', `/session/${id}`);
        } finally {
          stop();
        }
      },
    };
  } catch (e) {
    stop();
    throw e;
  }
}

async function openEngine(name, { env = {} } = {}) {
  if (name === 'chromium') return openChromium(env);
  if (name === 'firefox') return openFirefox(env);
  if (name === 'webkit') return openWebKit(env);
  throw new Error(`unknown engine ${name}: one of ${ENGINES.join(', ')}`);
}

// A fontconfig file that takes the system's configuration and puts family first for
// monospace, so that a test can run under another font setup than the machine's own.
function monospaceConfig(dir, family) {
  const file = path.join(dir, `fonts-${family.replace(/\W+/g, '-')}.conf`);
  fs.writeFileSync(file, `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <alias binding="strong"><family>monospace</family><prefer><family>${family}</family></prefer></alias>
</fontconfig>
`);
  return file;
}

module.exports = { ENGINES, openEngine, monospaceConfig };
