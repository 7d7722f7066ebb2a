// Makes the README's picture of one form in the engines, before and after
// `webloom check --fix`: the design as the designer previews it beside the page in
// Chromium, Firefox and WebKit, in two rows.
//
//   node picture.js --webloom PATH --form docs/images/engines.wlf --out docs/images/engines.png
//
// Monospace is DejaVu Sans Mono (the test's first font setup), for the check and the
// engines alike.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { openEngine, monospaceConfig } = require('./engines.js');

const ENGINES = ['chromium', 'firefox', 'webkit'];

function options() {
  const args = process.argv.slice(2);
  const result = { webloom: null, form: null, out: null };
  for (let i = 0; i < args.length; ++i) {
    const key = args[i].replace(/^--/, '');
    if (!(key in result) || i + 1 >= args.length) throw new Error(`unknown or incomplete option ${args[i]}`);
    result[key] = args[++i];
  }
  if (!result.webloom || !result.form || !result.out) throw new Error('--webloom, --form and --out are needed');
  return result;
}

const kTitles = { chromium: 'Chromium', firefox: 'Firefox', webkit: 'WebKit' };

async function main() {
  const opts = options();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-picture-'));
  try {
    const env = { FONTCONFIG_FILE: monospaceConfig(work, 'DejaVu Sans Mono') };
    const run = (args) => {
      try {
        return execFileSync(opts.webloom, args, { env: { ...process.env, ...env }, encoding: 'latin1' });
      } catch (e) {
        if (e.status !== 1) throw e;
        return e.stdout;
      }
    };
    const before = path.join(work, 'before.wlf');
    const after = path.join(work, 'after.wlf');
    fs.copyFileSync(opts.form, before);
    process.stdout.write(run(['check', before]));
    process.stdout.write(run(['check', '--fix', before, '-o', after]));
    const stages = ['before', 'after'];
    for (const stage of stages) {
      run(['preview', path.join(work, `${stage}.wlf`), '-o', path.join(work, `${stage}-design.png`)]);
      run(['render', path.join(work, `${stage}.wlf`), '-o', path.join(work, `${stage}.html`)]);
    }
    for (const name of ENGINES) {
      const engine = await openEngine(name, { env });
      try {
        for (const stage of stages) {
          await engine.goto('file://' + path.join(work, `${stage}.html`));
          fs.writeFileSync(path.join(work, `${stage}-${name}.png`), await engine.screenshot('table'));
        }
      } finally {
        await engine.close();
      }
    }
    // The pictures side by side, put together by the browser itself.
    const cell = (file) => `<td><img src="${file}"></td>`;
    let html = '<!DOCTYPE html><html><body style="margin:0;background:#fff;font:14px sans-serif">' +
      '<table id="sheet" cellspacing="8" style="background:#fff"><tr><th></th><th>design</th>' +
      ENGINES.map((e) => `<th>${kTitles[e]}</th>`).join('') + '</tr>';
    for (const stage of stages) {
      html += `<tr style="vertical-align:top"><th>${stage === 'before' ? 'as designed' : 'after check --fix'}</th>` +
        cell(`${stage}-design.png`) + ENGINES.map((e) => cell(`${stage}-${e}.png`)).join('') + '</tr>';
    }
    fs.writeFileSync(path.join(work, 'sheet.html'), html + '</table></body></html>');
    const engine = await openEngine('chromium', { env });
    try {
      await engine.goto('file://' + path.join(work, 'sheet.html'));
      fs.writeFileSync(opts.out, await engine.screenshot('#sheet'));
    } finally {
      await engine.close();
    }
    console.log(`picture: ${opts.out}`);
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`picture: ${error.message}`);
  process.exit(2);
});
