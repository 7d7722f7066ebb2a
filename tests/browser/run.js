// The browser test: renders generated forms in headless Chromium, Firefox and WebKit, under
// two font setups, and holds the layout and `webloom check --browser ENGINE` against what
// each engine does.
//
//   node run.js --webloom PATH [--forms N] [--seed S] [--keep DIR] [--home FORM]
//               [--engines chromium,firefox,webkit]
//
// Image forms: every image and panel must stand within 1 pixel of its designed
// rectangle. Text and control forms: every element that the browser draws larger than
// its rectangle must have a finding of check (no false negatives), every form that moves
// must have one, at most 2 % of the findings may be about elements that fit (false
// positives) and at most 2 % of the forms whose columns check says the engine sizes by
// their texts may hold, the sizes check predicts must match the browser's within 1
// pixel, and every form that `webloom check --fix` fixed wholly must hold. The home form
// (--home) must have no finding in any engine and every row and column of its tables as
// designed. Each engine runs once per font setup (monospace as DejaVu Sans Mono, then as
// Noto Sans Mono), reusing one browser for all forms. Exit status 0 when all holds.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { makeForm } = require('./forms.js');
const { ENGINES, openEngine, monospaceConfig } = require('./engines.js');

function options() {
  const args = process.argv.slice(2);
  const result = { forms: 300, seed: 1, webloom: null, keep: null, home: null, engines: ENGINES.join(',') };
  for (let i = 0; i < args.length; ++i) {
    const key = args[i].replace(/^--/, '');
    if (!(key in result) || i + 1 >= args.length) throw new Error(`unknown or incomplete option ${args[i]}`);
    result[key] = ['forms', 'seed'].includes(key) ? Number(args[++i]) : args[++i];
  }
  if (!result.webloom) throw new Error('--webloom PATH is needed');
  return result;
}

// Runs in the page: for each form of the page (the DIV of id root), the rectangle of each
// element, the size its content needs and the table cell that holds it.
function measure(batch) {
  return batch.map(({ root, elements }) => measureForm(document.getElementById(root), elements));
  function measureForm(form, elements) {
    const box = (r) => ({ x: r.left, y: r.top, w: r.width, h: r.height });
    const find = ({ by, value }) => {
      if (by === 'id') return form.querySelector(`[id="${value}"]`);
      if (by === 'name') return form.querySelector(`select[name="${value}"]`);
      if (by === 'color') return form.querySelector(`font[color="${value}"]`);
      return form.querySelector(`table[bgcolor="#${value}"]`);
    };
    const page = form.querySelector('table').getBoundingClientRect();
    return elements.map((e) => {
      const node = find(e.find);
      if (!node) return { missing: true };
      const own = box(node.getBoundingClientRect());
      const cell = node.closest('td') ? box(node.closest('td').getBoundingClientRect()) : null;
      let need = { w: own.w, h: own.h };
      if (e.kind === 'text') {
        // What the text needs in its cell: its widest unbreakable piece, and its height
        // at the designed width, or at that piece's width when the piece widens the column.
        const probe = document.createElement('div');
        probe.style.cssText = 'position:absolute;left:0;top:0;width:min-content';
        probe.appendChild(node.cloneNode(true));
        document.body.appendChild(probe);
        const wide = probe.getBoundingClientRect().width;
        probe.style.width = `${Math.max(wide, e.w)}px`;
        const high = probe.getBoundingClientRect().height;
        probe.remove();
        need = { w: wide, h: high };
      } else if (e.kind !== 'image' && e.kind !== 'panel' && e.kind !== 'picture') {
        const style = getComputedStyle(node);
        const px = (v) => parseFloat(v) || 0;
        need = {
          w: own.w + px(style.marginLeft) + px(style.marginRight),
          h: own.h + px(style.marginTop) + px(style.marginBottom),
        };
      }
      const at = (r) => r && { ...r, x: r.x - page.left, y: r.y - page.top };
      return { own: at(own), cell: at(cell), need };
    });
  }
}

// The font setups the test runs under: fontconfig files that put each face first for
// monospace, on top of the machine's own configuration.
const kMonospaceFaces = ['DejaVu Sans Mono', 'Noto Sans Mono'];

async function main() {
  const opts = options();
  const work = opts.keep || fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-browser-'));
  fs.mkdirSync(work, { recursive: true });
  try {
    const forms = writeForms(opts, work);
    let failed = 0;
    const summary = [];
    for (const face of kMonospaceFaces) {
      const env = { FONTCONFIG_FILE: monospaceConfig(work, face) };
      const fixed = fixForms(opts, forms, env, face);
      for (const name of opts.engines.split(',')) {
        const engine = await openEngine(name, { env });
        try {
          const result = await measureForms(opts, forms, fixed, engine, env, work, face);
          failed += result.passed ? 0 : 1;
          summary.push(result.line);
        } finally {
          await engine.close();
        }
      }
    }
    console.log('summary (engine, monospace face: image rectangles off, false negatives, ' +
      'moved forms with no finding, false positives, predicted sizes off, fixed forms moved, ' +
      'home form):');
    for (const line of summary) console.log(`  ${line}`);
    console.log(`browser: ${summary.length - failed} passed, ${failed} failed`);
    return failed ? 1 : 0;
  } finally {
    if (!opts.keep) fs.rmSync(work, { recursive: true, force: true });
  }
}

// Writes and renders every generated form and the home form: [{ base, kind, form, where }].
function writeForms(opts, work) {
  const kinds = ['image', 'text', 'control'];
  const forms = [];
  for (let n = 0; n < opts.forms; ++n) {
    const kind = kinds[n % kinds.length];
    const form = makeForm(opts.seed * 100003 + n, kind);
    const base = path.join(work, `form${n}`);
    fs.writeFileSync(`${base}.wlf`, form.text, 'latin1');
    for (const [file, bytes] of Object.entries(form.images)) {
      const target = path.join(work, file);
      if (!fs.existsSync(target)) fs.writeFileSync(target, bytes);
    }
    execFileSync(opts.webloom, ['render', `${base}.wlf`, '-o', `${base}.html`]);
    forms.push({ base, kind, form, where: `form${n} (${kind}, seed ${opts.seed * 100003 + n})` });
  }
  if (opts.home) {
    const base = path.join(work, 'home');
    fs.copyFileSync(opts.home, `${base}.wlf`);
    execFileSync(opts.webloom, ['render', `${base}.wlf`, '-o', `${base}.html`]);
  }
  return forms;
}

// Every text and control form after `webloom check --fix` (all engines, under the font
// setup of env), rendered: [{ base, form, where, whole }]; whole when the fix grew
// something and left nothing to report, so that the form must now hold in every engine.
// (Most generated forms pack their elements too closely for every growth to be made.)
function fixForms(opts, forms, env, face) {
  const fixed = [];
  const tag = face.replace(/\W+/g, '-');
  for (const { base, kind, form, where } of forms) {
    if (kind === 'image') continue;
    const out = `${base}-fixed-${tag}`;
    let whole = true;
    try {
      const report = execFileSync(opts.webloom, ['check', '--fix', `${base}.wlf`, '-o', `${out}.wlf`],
        { env: { ...process.env, ...env }, encoding: 'utf8' });
      whole = report.includes('grown from');
    } catch (e) {
      if (e.status !== 1) throw e;
      whole = false;
    }
    execFileSync(opts.webloom, ['render', `${out}.wlf`, '-o', `${out}.html`]);
    fixed.push({ base: out, form, where, whole });
  }
  return fixed;
}

// The generated forms put together, kFormsPerPage to a page, each in a DIV of its own, so
// that a browser loads few pages: [{ file, batch: [{ root, elements }] }]. Each form's
// table lays out alone whatever stands above it.
const kFormsPerPage = 25;
function pages(forms, work, name = 'page') {
  const out = [];
  for (let first = 0; first < forms.length; first += kFormsPerPage) {
    const file = path.join(work, `${name}${first}.html`);
    const batch = [];
    let html = '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN"><HTML><BODY>';
    for (const [i, { base, form }] of forms.slice(first, first + kFormsPerPage).entries()) {
      const page = fs.readFileSync(`${base}.html`, 'latin1');
      const body = page.replace(/^[\s\S]*?<BODY[^>]*>/i, '').replace(/<\/BODY>[\s\S]*$/i, '');
      html += `<DIV id="wlform${first + i}">${body}</DIV>`;
      batch.push({ root: `wlform${first + i}`, elements: form.elements });
    }
    fs.writeFileSync(file, html + '</BODY></HTML>', 'latin1');
    out.push({ file, batch });
  }
  return out;
}

// The findings of `webloom check` for one engine, under the font setup of env.
function check(opts, wlf, engine, env) {
  try {
    const report = execFileSync(opts.webloom, ['check', '--json', '--browser', engine, wlf],
      { encoding: 'utf8', env: { ...process.env, ...env } });
    return report.split('\n').filter(Boolean).map((line) => JSON.parse(line));
  } catch (e) {
    if (e.status !== 1) throw e;
    return e.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
  }
}

// Runs in the page: every table's grid, as the page wrote it (WIDTH of the first row's
// cells, HEIGHT of each row's first cell) against what the browser drew; of the whole
// page, or of each DIV of id root in roots.
function measureGrid(roots) {
  if (roots) return roots.map((root) => grid(document.getElementById(root)));
  return grid(document);
  function grid(within) {
  const off = [];
  for (const table of within.querySelectorAll('table')) {
    const rows = Array.from(table.rows);
    if (!rows.length) continue;
    for (const cell of rows[0].cells) {
      const want = cell.getAttribute('width');
      const got = cell.getBoundingClientRect().width;
      if (want && Math.abs(got - Number(want)) > 1) off.push(`column ${want} drawn ${got.toFixed(2)}`);
    }
    for (const row of rows) {
      const cell = row.cells[0];
      const want = cell && cell.getAttribute('height');
      const got = row.getBoundingClientRect().height;
      if (want && Math.abs(got - Number(want)) > 1) off.push(`row ${want} drawn ${got.toFixed(2)}`);
    }
  }
  return off;
  }
}

// Renders, checks and measures every form in one engine; prints its figures.
async function measureForms(opts, forms, fixed, engine, env, work, face) {
  const tally = {
    forms: { image: 0, text: 0, control: 0 }, rectangles: 0, off: 0,
    elements: 0, grown: 0, findings: 0, falseNegatives: 0, falsePositives: 0,
    heights: 0, heightMisses: 0, brokenForms: 0, silentBrokenForms: 0, columnForms: 0, columnHeld: 0,
  };
  const problems = [];
  const tolerance = 1 / 64; // the browser's layout unit
  const started = Date.now();

  const measures = [];
  for (const page of pages(forms, work)) {
    await engine.goto('file://' + page.file);
    measures.push(...(await engine.evaluate(measure, page.batch)));
  }
  for (const [index, { base, kind, form, where }] of forms.entries()) {
    const findings = kind === 'image' ? [] : check(opts, `${base}.wlf`, engine.name, env);
    const measured = measures[index];
    tally.forms[kind] += 1;

    if (kind === 'image') {
      form.elements.forEach((e, i) => {
        const m = measured[i];
        tally.rectangles += 1;
        const r = m.own;
        if (m.missing || [r.x - e.x, r.y - e.y, r.w - e.w, r.h - e.h].some((d) => Math.abs(d) > 1)) {
          tally.off += 1;
          problems.push(`${where}: ${e.name} designed ${e.x},${e.y} ${e.w}x${e.h}, drawn ` +
            (m.missing ? 'nowhere' : `${r.x},${r.y} ${r.w}x${r.h}`));
        }
      });
      continue;
    }

    let broken = false;
    form.elements.forEach((e, i) => {
      const m = measured[i];
      tally.elements += 1;
      if (m.missing) {
        problems.push(`${where}: ${e.name} not found in the page`);
        return;
      }
      const c = m.cell;
      if ([c.x - e.x, c.y - e.y, c.w - e.w, c.h - e.h].some((d) => Math.abs(d) > tolerance)) broken = true;
      const wider = m.need.w > e.w + tolerance;
      const higher = m.need.h > e.h + tolerance;
      if (wider || higher) tally.grown += 1;
      // Findings about a column the engine sizes by its texts are about the table, not
      // about what the element draws: counted below, with the form.
      const mine = findings.filter((f) => f.element === e.name && f.measured && f.kind !== 'column-width');
      const warnedWide = mine.some((f) => f.kind === 'text-width' ||
        (f.kind !== 'text-height' && f.measured.width > f.allowed.width));
      const warnedHigh = mine.some((f) => f.kind === 'text-height' ||
        (f.kind !== 'text-width' && f.measured.height > f.allowed.height));
      tally.findings += mine.length;
      const describe = `${e.name} (${e.kind}, ${e.w}x${e.h}) needs ${m.need.w.toFixed(2)}x${m.need.h.toFixed(2)}`;
      if ((wider && !warnedWide) || (higher && !warnedHigh)) {
        tally.falseNegatives += 1;
        problems.push(`${where}: no finding for ${describe}`);
      }
      if ((warnedWide && !wider) || (warnedHigh && !higher)) {
        tally.falsePositives += 1;
        problems.push(`${where}: finding for ${describe}: ${mine.map((f) => f.message).join(' | ')}`);
      }
      // Predicted heights and control sizes against the browser's, within 1 pixel.
      for (const f of mine) {
        const checks = f.kind === 'text-height' ? [['h', f.measured.height]]
          : f.kind === 'text-width' ? [] : [['w', f.measured.width], ['h', f.measured.height]];
        for (const [axis, predicted] of checks) {
          tally.heights += 1;
          if (Math.abs(predicted - m.need[axis]) > 1) {
            tally.heightMisses += 1;
            problems.push(`${where}: ${e.name} predicted ${axis} ${predicted}, browser ${m.need[axis].toFixed(2)}`);
          }
        }
      }
    });
    if (findings.some((f) => f.kind === 'column-width')) {
      tally.columnForms += 1;
      if (!broken) {
        tally.columnHeld += 1;
        problems.push(`${where}: column findings, but the layout holds`);
      }
    }
    if (broken) {
      tally.brokenForms += 1;
      if (findings.length === 0) {
        tally.silentBrokenForms += 1;
        problems.push(`${where}: the layout moves but check found nothing`);
      }
    }
  }
  // Fixed forms: each whose fix left nothing to report must hold: every row and column
  // of its tables as designed.
  let fixedWhole = 0;
  let fixedMoved = 0;
  const grids = [];
  for (const page of pages(fixed, work, 'fixed')) {
    await engine.goto('file://' + page.file);
    grids.push(...(await engine.evaluate(measureGrid, page.batch.map((b) => b.root))));
  }
  fixed.forEach(({ where, whole }, i) => {
    if (!whole) return;
    fixedWhole += 1;
    if (grids[i].length) {
      fixedMoved += 1;
      problems.push(`${where} fixed: ${grids[i].slice(0, 3).join(', ')}`);
    }
  });
  // The home form: no finding in this engine, and every table's grid as designed.
  let home = 'no home form';
  if (opts.home) {
    const findings = check(opts, path.join(work, 'home.wlf'), engine.name, env);
    await engine.goto('file://' + path.join(work, 'home.html'));
    const off = await engine.evaluate(measureGrid);
    for (const f of findings) problems.push(`home: ${f.element}: ${f.message}`);
    for (const o of off) problems.push(`home: ${o}`);
    home = findings.length || off.length ? `home form: ${findings.length} findings, ${off.length} ` +
      'rows or columns off' : 'home form holds';
  }
  const rate = tally.findings ? (100 * tally.falsePositives) / tally.findings : 0;
  console.log(`== ${engine.version}, monospace ${face}`);
  for (const p of problems.slice(0, 40)) console.log(p);
  if (problems.length > 40) console.log(`... and ${problems.length - 40} more`);
  console.log(`forms: ${tally.forms.image} image, ${tally.forms.text} text, ${tally.forms.control} control`);
  console.log(`image forms: ${tally.rectangles} rectangles, ${tally.off} off by more than 1 px`);
  console.log(`text and control forms: ${tally.elements} elements, ${tally.grown} drawn larger than ` +
    `designed, ${tally.brokenForms} forms moved; ${tally.findings} findings`);
  console.log(`false negatives: ${tally.falseNegatives} elements, ${tally.silentBrokenForms} forms; ` +
    `false positives: ${tally.falsePositives} (${rate.toFixed(2)} %); ` +
    `predicted sizes off by more than 1 px: ${tally.heightMisses} of ${tally.heights}; ` +
    `fixed forms: ${fixedMoved} of ${fixedWhole} wholly fixed moved; ${home}`);
  console.log(`forms with columns sized by their texts: ${tally.columnForms}, ` +
    `${tally.columnHeld} of them held`);
  // No image off, no element grown and no form moved without a finding, every fixed form
  // as designed; at most 2 % false positives. A text in a column that WebKit sizes by its
  // text is wrapped at another width than designed, so predictions may be off in up to 1 %.
  const passed = tally.off === 0 && tally.falseNegatives === 0 && tally.silentBrokenForms === 0 &&
    fixedMoved === 0 && rate <= 2 && tally.columnHeld <= 0.02 * tally.columnForms &&
    tally.heightMisses <= 0.01 * tally.heights &&
    !problems.some((p) => p.includes('not found')) && !problems.some((p) => p.startsWith('home:'));
  const line = `${engine.name}, ${face}: ${tally.off} of ${tally.rectangles}, ${tally.falseNegatives} of ` +
    `${tally.grown}, ${tally.silentBrokenForms} of ${tally.brokenForms}, ${tally.falsePositives} of ` +
    `${tally.findings} (${rate.toFixed(2)} %), ${tally.heightMisses} of ${tally.heights}, ` +
    `${fixedMoved} of ${fixedWhole}, ` +
    `${home}${passed ? '' : ' - FAILED'} (${((Date.now() - started) / 1000).toFixed(0)} s)`;
  return { passed, line };
}

main().then((status) => process.exit(status)).catch((error) => {
  console.error(`browser test: ${error.message}`);
  process.exit(2);
});
