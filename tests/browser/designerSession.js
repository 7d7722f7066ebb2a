// What the designer's browser tests share: starting `webloom design` and reading the
// address it prints, ending it, and a headless Chromium that may fetch from the designer
// only.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn } = require('child_process');

// Reads --name value pairs; names are those of defaults, required ones must be given.
function options(defaults, required) {
  const args = process.argv.slice(2);
  const result = { ...defaults };
  for (let i = 0; i < args.length; ++i) {
    const key = args[i].replace(/^--/, '');
    if (!(key in result) || i + 1 >= args.length) throw new Error(`unknown or incomplete option ${args[i]}`);
    result[key] = args[++i];
  }
  for (const key of required) if (!result[key]) throw new Error(`--${key} is needed`);
  return result;
}

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

// Starts the designer on form (on a free port unless one is given); resolves with the
// process and the address it printed.
function startDesigner(webloom, form, port = 0) {
  return new Promise((resolve, reject) => {
    const child = spawn(webloom, ['design', form, '--port', String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('the designer printed no address')), 20000);
    child.on('error', reject);
    child.on('exit', (code) => reject(new Error(`the designer ended early (${code})`)));
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const match = /^Designer at (http:\/\/127\.0\.0\.1:\d+\/\?token=[0-9a-f]{32})\n/.exec(out);
      if (match) {
        clearTimeout(timer);
        child.removeAllListeners('exit');
        resolve({ child, address: match[1] });
      }
    });
  });
}

// Ends the designer with SIGTERM; resolves with its exit status once its output has
// closed (the unsaved work it writes on the way out included). A timer holds this process
// until then: Node may otherwise find nothing left to wait for and end with status 0.
function stopDesigner(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null && child.stdout.closed) return resolve(child.exitCode);
    const hold = setInterval(() => {}, 100);
    child.on('close', (code) => {
      clearInterval(hold);
      resolve(code);
    });
    child.kill('SIGTERM');
  });
}

// Headless Chromium with a fresh profile that aborts every request not to origin and
// lists it in foreign; close() also removes the profile.
async function launchBrowser(origin, viewport) {
  const { chromium } = require('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.WL_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    viewport,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const foreign = [];
  await context.route('**/*', (route) => {
    const url = route.request().url();
    if (url.startsWith(origin + '/')) return route.continue();
    foreign.push(url);
    return route.abort();
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  return {
    page,
    foreign,
    errors,
    // Closing waits at most 10 seconds: a browser that does not close must not hold up
    // the report of what went wrong (Playwright ends it with this process).
    close: async () => {
      let timer;
      await Promise.race([context.close(), new Promise((done) => { timer = setTimeout(done, 10000); })]);
      clearTimeout(timer);
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Waits until the designer's page has drawn a state newer than the last one seen.
function versionWatcher(page) {
  let version = -1;
  return {
    async start() {
      await page.waitForFunction(() => document.body.dataset.version !== undefined);
      version = Number(await page.evaluate(() => document.body.dataset.version));
    },
    async changed(what) {
      await page.waitForFunction((v) => Number(document.body.dataset.version) > v, version);
      version = Number(await page.evaluate(() => document.body.dataset.version));
      if (what) console.log(`ok: ${what} (state ${version})`);
    },
  };
}

// Runs main and ends the process with its status, or 1 with the error.
function run(main) {
  // Nothing left to wait for while main has not ended: a wait that can never end must
  // fail the test, not pass it with status 0.
  process.on('beforeExit', () => {
    console.error('failed: the test stopped before its end, waiting for nothing');
    process.exit(1);
  });
  main().then((status) => process.exit(status), (error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
}

module.exports = { options, check, startDesigner, stopDesigner, launchBrowser, versionWatcher, run };
