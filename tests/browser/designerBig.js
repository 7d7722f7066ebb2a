// The designer on a big form, end to end in headless Chromium: a generated form of 2,000
// components (a page holding 1,999 texts), on which an arrow-key move, a property set in
// the property panel and an undo are each timed from the key press until the page shows the
// result (the new state drawn and the picture repainted), with the bytes the edit's
// answer carried, each a second after the one before. The figures are reported, not
// judged: the machine's load decides them.
//
//   node designerBig.js --webloom PATH [--repeat N]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  options, check, startDesigner, stopDesigner, launchBrowser, versionWatcher, run,
} = require('./designerSession.js');

const COLUMNS = 50;
const TEXTS = 1999;

// A form with one page and TEXTS texts in a grid, each 40 x 16 pixels.
function bigForm() {
  const rows = Math.ceil(TEXTS / COLUMNS);
  const width = COLUMNS * 44 + 10;
  const height = rows * 20 + 10;
  const lines = ['object Big: TForm', `  Width = ${width + 10}`, `  Height = ${height + 10}`,
    '  object Page1: TWlPage', '    Left = 0', '    Top = 0', `    Width = ${width}`, `    Height = ${height}`];
  for (let i = 0; i < TEXTS; ++i) {
    lines.push(`    object T${i + 1}: TWlText`, `      Left = ${5 + (i % COLUMNS) * 44}`,
      `      Top = ${5 + Math.floor(i / COLUMNS) * 20}`, '      Width = 40', '      Height = 16', '    end');
  }
  lines.push('  end', 'end', '');
  return lines.join('\n');
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function main() {
  const opts = options({ webloom: null, repeat: '3' }, ['webloom']);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-big-'));
  const form = path.join(work, 'big.wlf');
  fs.writeFileSync(form, bigForm(), 'latin1');
  let designer = null;
  let browser = null;
  try {
    designer = await startDesigner(opts.webloom, form);
    browser = await launchBrowser(new URL(designer.address).origin, { width: 1600, height: 1000 });
    const { page, errors } = browser;
    const watcher = versionWatcher(page);
    // The bytes of every edit's answer, as the network delivered them.
    const answers = [];
    page.on('response', async (response) => {
      if (response.url().endsWith('/api/edit')) answers.push((await response.body()).length);
    });
    await page.goto(designer.address);
    await watcher.start();
    check(await page.locator('#overlay .control').count() === TEXTS + 1, 'the form of 2,000 components is drawn');

    // Until the page has drawn a newer state and painted its picture.
    const shown = async () => {
      await watcher.changed();
      await page.waitForFunction(() =>
        document.querySelector('#picture').dataset.version === document.body.dataset.version);
    };
    // Each is timed alone, as a user's pace leaves it: a second after the one before, when
    // the live page and the findings that edit refreshed are done.
    const timed = async (act) => {
      await page.waitForTimeout(1000);
      const start = process.hrtime.bigint();
      await act();
      await shown();
      return Number(process.hrtime.bigint() - start) / 1e6;
    };
    await page.click('#outline [data-name="T1000"] > .label');
    await page.waitForSelector('#propertytitle:text("T1000: TWlText")');
    const figures = { move: [], set: [], undo: [] };
    const bytes = { move: [], set: [], undo: [] };
    for (let i = 0; i < Number(opts.repeat); ++i) {
      await page.focus('#surface');
      answers.length = 0;
      figures.move.push(await timed(() => page.keyboard.press('ArrowRight')));
      bytes.move.push(...answers);
      answers.length = 0;
      await page.fill('[data-prop="Font.Size"]', String(3 + (i % 3)));
      figures.set.push(await timed(() => page.press('[data-prop="Font.Size"]', 'Enter')));
      bytes.set.push(...answers);
      answers.length = 0;
      await page.focus('#surface');
      figures.undo.push(await timed(() => page.keyboard.press('Control+z')));
      bytes.undo.push(...answers);
    }
    for (const what of Object.keys(figures)) {
      console.log(`figure: ${what}: ${median(figures[what]).toFixed(0)} ms until shown ` +
        `(median of ${figures[what].length}: ${figures[what].map((t) => t.toFixed(0)).join(', ')}), ` +
        `answer ${median(bytes[what])} bytes`);
    }
    check(errors.length === 0, `the page raised no error ${errors.join('; ')}`);
    console.log('designer big form: all checks passed');
    return 0;
  } finally {
    if (browser) await browser.close();
    if (designer) await stopDesigner(designer.child);
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run(main);
