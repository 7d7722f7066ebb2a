// The designer's browser test: runs `webloom design` on a copy of a form and uses the page
// in headless Chromium as a person would: places a text from the palette, drags it, sizes
// it by its handle, moves it with an arrow key, sets its text, font size and colour in the
// inspector (and has a bad value refused), undoes and redoes, and saves. Then the saved
// file must load, `webloom format` must leave it unchanged and `webloom render` must show
// the change. Nothing may be fetched from anywhere but the designer.
//
//   node designer.js --webloom PATH --form FORM.wlf [--screenshot FILE.png]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawn, execFileSync } = require('child_process');

function options() {
  const args = process.argv.slice(2);
  const result = { webloom: null, form: null, screenshot: null };
  for (let i = 0; i < args.length; ++i) {
    const key = args[i].replace(/^--/, '');
    if (!(key in result) || i + 1 >= args.length) throw new Error(`unknown or incomplete option ${args[i]}`);
    result[key] = args[++i];
  }
  if (!result.webloom || !result.form) throw new Error('--webloom PATH and --form FORM are needed');
  return result;
}

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

// Starts the designer; resolves with the process and the address it printed.
function startDesigner(webloom, form) {
  return new Promise((resolve, reject) => {
    const child = spawn(webloom, ['design', form, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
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

function stopDesigner(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null) return resolve(child.exitCode);
    child.on('exit', (code) => resolve(code));
    child.kill('SIGTERM');
  });
}

async function main() {
  const opts = options();
  const { chromium } = require('playwright-core');
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-designer-'));
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-chromium-'));
  const form = path.join(work, 'home.wlf');
  fs.copyFileSync(opts.form, form);
  const original = fs.readFileSync(form, 'latin1');
  let designer = null;
  let context = null;
  try {
    designer = await startDesigner(opts.webloom, form);
    const origin = new URL(designer.address).origin;
    context = await chromium.launchPersistentContext(profile, {
      executablePath: process.env.WL_CHROMIUM || '/usr/bin/chromium',
      headless: true,
      viewport: { width: 1600, height: 1000 },
      args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const page = context.pages()[0] || (await context.newPage());
    const foreign = [];
    await context.route('**/*', (route) => {
      const url = route.request().url();
      if (url.startsWith(origin + '/')) return route.continue();
      foreign.push(url);
      return route.abort();
    });
    const failures = [];
    page.on('pageerror', (error) => failures.push(error.message));

    let version = -1;
    // Waits until the page has drawn a state newer than the last one seen.
    const changed = async (what) => {
      await page.waitForFunction((v) => Number(document.body.dataset.version) > v, version);
      version = Number(await page.evaluate(() => document.body.dataset.version));
      console.log(`ok: ${what} (state ${version})`);
    };
    const settled = () => page.waitForFunction(() => document.body.dataset.version !== undefined);
    const property = (component, name) => page.evaluate(async ([c, n]) => {
      const token = new URLSearchParams(location.search).get('token');
      const answer = await (await fetch(`/api/properties?component=${c}`,
        { headers: { 'X-WebLoom-Token': token } })).json();
      return answer.properties.find((p) => p.name === n).value;
    }, [component, name]);

    await page.goto(designer.address);
    await settled();
    version = Number(await page.evaluate(() => document.body.dataset.version));
    check(await page.locator('#overlay [data-name="Signup"]').count() === 1, 'the form is drawn with its controls');
    check(await page.locator('#tray [data-name="Utils"]').count() === 1, 'non-visual components stand in the tray');

    // Place a text on the page, below the introduction.
    const surface = await page.locator('#surface').boundingBox();
    await page.click('#palette [data-class="TWlText"]');
    await page.mouse.click(surface.x + 20, surface.y + 150);
    await changed('a text is placed');
    await page.waitForSelector('#overlay [data-name="Text1"].selected');
    check(await property('Text1', 'Left') === 20 && await property('Text1', 'Top') === 150,
      'the text stands where it was placed');

    // Drag it 100 pixels right and 10 down.
    const box = await page.locator('#overlay [data-name="Text1"]').boundingBox();
    await page.mouse.move(box.x + 10, box.y + 5);
    await page.mouse.down();
    await page.mouse.move(box.x + 60, box.y + 10, { steps: 5 });
    await page.mouse.move(box.x + 110, box.y + 15, { steps: 5 });
    await page.mouse.up();
    await changed('the text is dragged');
    check(await property('Text1', 'Left') === 120 && await property('Text1', 'Top') === 160,
      'the text moved by the drag');

    // Size it by its handle, and move it one pixel down with the arrow key.
    const handle = await page.locator('#overlay [data-name="Text1"] .handle').boundingBox();
    await page.mouse.move(handle.x + 4, handle.y + 4);
    await page.mouse.down();
    await page.mouse.move(handle.x + 184, handle.y + 24, { steps: 5 });
    await page.mouse.up();
    await changed('the text is sized by its handle');
    check(await property('Text1', 'Width') === 250 && await property('Text1', 'Height') === 40,
      'the handle sized the text');
    await page.keyboard.press('ArrowDown');
    await changed('the arrow key moved the text');
    check(await property('Text1', 'Top') === 161, 'the arrow key moved it by one pixel');

    // The inspector: a bad size is refused with the reader's message, then size and colour.
    await page.waitForSelector('#inspected:text("Text1: TWlText")');
    await page.fill('[data-prop="Font.Size"]', 'huge');
    await page.press('[data-prop="Font.Size"]', 'Enter');
    await page.waitForSelector('#status.error');
    check((await page.textContent('#status')) === "expected an integer for 'Font.Size', found 'huge'",
      'a bad value is refused with the reader\'s message');
    await page.fill('[data-prop="Text"]', 'Made in the designer');
    await page.click('#inspected'); // leaving the field sends it
    await changed('the text is written');
    await page.fill('[data-prop="Font.Size"]', '4');
    await page.press('[data-prop="Font.Size"]', 'Enter');
    await changed('the font size is set');
    await page.fill('[data-prop="Font.Color"]', 'clRed');
    await page.press('[data-prop="Font.Color"]', 'Enter');
    await changed('the font colour is set');
    check(await property('Text1', 'Font.Size') === 4 && await property('Text1', 'Font.Color') === 'clRed',
      'the inspector changed size and colour');

    await page.click('#undo');
    await changed('undo');
    check(await property('Text1', 'Font.Color') === 'clBlack', 'undo took the colour back');
    await page.click('#redo');
    await changed('redo');
    check(await property('Text1', 'Font.Color') === 'clRed', 'redo set it again');

    // The live page shows the text in red, and the findings list names components.
    const frame = page.frameLocator('#page');
    await frame.locator('font[size="4"][color="FF0000"]:text("Made in the designer")').waitFor();
    console.log('ok: the live page shows the change');

    await page.click('#save');
    await page.waitForSelector('#status:text("Saved")');
    check(!(await page.textContent('#file')).endsWith('*'), 'the form is saved');
    if (opts.screenshot) await page.screenshot({ path: opts.screenshot });

    check(failures.length === 0, `the page raised no error ${failures.join('; ')}`);
    check(foreign.length === 0, `nothing was fetched from elsewhere ${foreign.join(' ')}`);
    await context.close();
    context = null;
    check(await stopDesigner(designer.child) === 0, 'the designer ends on SIGTERM');
    designer = null;

    // The saved file: loads, is canonical, renders the change.
    const saved = fs.readFileSync(form, 'latin1');
    check(saved !== original, 'the file changed');
    const formatted = execFileSync(opts.webloom, ['format', form], { encoding: 'latin1' });
    check(formatted === saved, 'webloom format leaves the saved file unchanged');
    check(/object Text1: TWlText\n(.*\n)*?\s+Left = 120\n\s+Top = 161\n\s+Width = 250\n\s+Height = 40\n/.test(saved), 'the saved text stands where it was dragged');
    const html = execFileSync(opts.webloom, ['render', form], { encoding: 'latin1' });
    check(html.includes('<FONT SIZE="4" FACE="ARIAL,SYSTEM" COLOR="FF0000" >Made in the designer'),
      'webloom render shows the change');
    check(fs.readdirSync(work).length === 1, 'no file was left beside the form');
    console.log('designer: all checks passed');
    return 0;
  } finally {
    if (context) await context.close();
    if (designer) await stopDesigner(designer.child);
    fs.rmSync(profile, { recursive: true, force: true });
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().then((status) => process.exit(status), (error) => {
  console.error(error.stack || String(error));
  process.exit(1);
});
