// The designer's browser test: runs `webloom design` on a copy of a form and uses the page
// in headless Chromium as a person would: places a text from the palette, drags it, sizes
// it by its handle, moves it with an arrow key, has a drop on an image refused by the
// image's rule, sets its text, font size and colour in the property panel (and has a bad value
// refused), undoes and redoes, sees the live page with the image of the form's folder, and
// saves. Then the saved file must load, `webloom format` must leave it unchanged and
// `webloom render` must show the change. Nothing may be fetched from anywhere but the
// designer.
//
//   node designer.js --webloom PATH --form FORM.wlf [--screenshot FILE.png]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  options, check, startDesigner, stopDesigner, launchBrowser, versionWatcher, run,
} = require('./designerSession.js');

// The picture the live page refers to (images/logo.gif), from beside the form, and its width
// as its GIF header gives it.
function logoOf(form) {
  const bytes = fs.readFileSync(path.join(path.dirname(form), 'images', 'logo.gif'));
  return { bytes, width: bytes.readUInt16LE(6) };
}

async function main() {
  const opts = options({ webloom: null, form: null, screenshot: null }, ['webloom', 'form']);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-designer-'));
  const form = path.join(work, 'home.wlf');
  fs.copyFileSync(opts.form, form);
  const logoFile = logoOf(opts.form);
  fs.mkdirSync(path.join(work, 'images'));
  fs.writeFileSync(path.join(work, 'images', 'logo.gif'), logoFile.bytes);
  const original = fs.readFileSync(form, 'latin1');
  let designer = null;
  let browser = null;
  try {
    designer = await startDesigner(opts.webloom, form);
    browser = await launchBrowser(new URL(designer.address).origin, { width: 1600, height: 1000 });
    const { page, foreign, errors: failures } = browser;
    const watcher = versionWatcher(page);
    const changed = (what) => watcher.changed(what);
    const property = (component, name) => page.evaluate(async ([c, n]) => {
      const token = new URLSearchParams(location.search).get('token');
      const answer = await (await fetch(`/api/properties?component=${c}`,
        { headers: { 'X-WebLoom-Token': token } })).json();
      return answer.properties.find((p) => p.name === n).value;
    }, [component, name]);
    // Whether the status comes to show text as an error: an earlier error may still stand
    // while the edit that answers with this one is under way.
    const errorShown = (text) => page.waitForFunction((t) => {
      const status = document.querySelector('#status');
      return status.classList.contains('error') && status.textContent === t;
    }, text, { timeout: 15000 }).then(() => true, () => false);

    await page.goto(designer.address);
    await watcher.start();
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

    // Drag it 100 pixels right and 10 down (with Alt, which leaves out the guides that
    // would snap it to its siblings' edges).
    const box = await page.locator('#overlay [data-name="Text1"]').boundingBox();
    await page.mouse.move(box.x + 10, box.y + 5);
    await page.keyboard.down('Alt');
    await page.mouse.down();
    await page.mouse.move(box.x + 60, box.y + 10, { steps: 5 });
    await page.mouse.move(box.x + 110, box.y + 15, { steps: 5 });
    await page.mouse.up();
    await page.keyboard.up('Alt');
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

    // Dropped on the logo, the text is refused by the image's rule and stays where it was.
    const before = await page.locator('#overlay [data-name="Text1"]').boundingBox();
    const logoBox = await page.locator('#overlay [data-name="Logo"]').boundingBox();
    await page.mouse.move(before.x + 10, before.y + 5);
    await page.mouse.down();
    await page.mouse.move(logoBox.x + 50, logoBox.y + 40, { steps: 5 });
    await page.mouse.up();
    check(await errorShown('Only imagemaps can be put on images'),
      'a drop the container refuses shows its rule');
    const after = await page.locator('#overlay [data-name="Text1"]').boundingBox();
    check(after.x === before.x && after.y === before.y && await property('Text1', 'Left') === 120,
      'and the text stays where it was');

    // The property panel: a bad size is refused with the reader's message, then size and
    // colour.
    await page.waitForSelector('#propertytitle:text("Text1: TWlText")');
    await page.fill('[data-prop="Font.Size"]', 'huge');
    await page.press('[data-prop="Font.Size"]', 'Enter');
    check(await errorShown("expected an integer for 'Font.Size', found 'huge'"),
      'a bad value is refused with the reader\'s message');
    await page.fill('[data-prop="Text"]', 'Made in the designer');
    await page.click('#propertytitle'); // leaving the field sends it
    await changed('the text is written');
    await page.fill('[data-prop="Font.Size"]', '4');
    await page.press('[data-prop="Font.Size"]', 'Enter');
    await changed('the font size is set');
    await page.fill('[data-prop="Font.Color"]', 'clRed');
    await page.press('[data-prop="Font.Color"]', 'Enter');
    await changed('the font colour is set');
    check(await property('Text1', 'Font.Size') === 4 && await property('Text1', 'Font.Color') === 'clRed',
      'the property panel changed size and colour');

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
    // The page's relative image comes from the form's folder.
    const logo = frame.locator('img[src="images/logo.gif"]');
    await logo.waitFor();
    const width = await logo.evaluate((img) => (img.complete ? img.naturalWidth
      : new Promise((done) => {
        img.addEventListener('load', () => done(img.naturalWidth));
        img.addEventListener('error', () => done(0));
      })));
    check(width === logoFile.width,
      'the live page shows the image of the form\'s folder');

    // With "Images", the form shows the image file itself over the image's outline.
    await page.check('#images');
    const shownWidth = await page.locator('#overlay [data-name="Logo"] img.imagefile').evaluate((img) =>
      (img.complete ? img.naturalWidth : new Promise((done) => {
        img.addEventListener('load', () => done(img.naturalWidth));
        img.addEventListener('error', () => done(0));
      })));
    check(shownWidth === logoFile.width, 'the Images view shows the image file on the form');
    await page.uncheck('#images');
    check(await page.locator('#overlay img.imagefile').count() === 0, 'and takes it away when unticked');

    await page.click('#save');
    await page.waitForSelector('#status:text("Saved")');
    check(!(await page.textContent('#file')).endsWith('*'), 'the form is saved');
    if (opts.screenshot) await page.screenshot({ path: opts.screenshot });

    check(failures.length === 0, `the page raised no error ${failures.join('; ')}`);
    check(foreign.length === 0, `nothing was fetched from elsewhere ${foreign.join(' ')}`);
    await browser.close();
    browser = null;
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
    check(fs.readdirSync(work).length === 2, 'no file was left beside the form');
    console.log('designer: all checks passed');
    return 0;
  } finally {
    if (browser) await browser.close();
    if (designer) await stopDesigner(designer.child);
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run(main);
