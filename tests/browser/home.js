// Builds examples/home.wlf from an empty form in the designer, through its page only, as a
// person would: every component comes from the palette, controls are placed by clicking
// on the form, names and properties are typed, chosen and ticked in the property panel, one
// text is dragged from the page into the sign-up form, another is moved into the header
// with "Move into", and Front and Back put controls in the order the file has. The values
// to type are read from a second designer that shows the original file (read only). Then
// the saved file must be byte for byte what `webloom format` writes for the original, and
// `webloom render` must write the same page for both.
//
//   node home.js --webloom PATH --form examples/home.wlf
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  options, check, startDesigner, stopDesigner, launchBrowser, versionWatcher, run,
} = require('./designerSession.js');

// The reference designer's answers, asked for directly.
function referenceApi(address) {
  const url = new URL(address);
  const token = url.searchParams.get('token');
  return async (what) => {
    const answer = await fetch(`${url.origin}${what}`, { headers: { 'X-WebLoom-Token': token } });
    if (!answer.ok) throw new Error(`${what}: ${answer.status}`);
    return answer.json();
  };
}

// Every control of a state's tree below the form, parents first, each with its parent's name.
function controlsOf(node, out = new Map()) {
  for (const child of node.children) {
    out.set(child.name, { ...child, parent: node.name });
    controlsOf(child, out);
  }
  return out;
}

async function main() {
  const opts = options({ webloom: null, form: null }, ['webloom', 'form']);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-home-'));
  const copy = path.join(work, 'reference.wlf');
  const built = path.join(work, 'home.wlf');
  fs.copyFileSync(opts.form, copy);
  let reference = null;
  let designer = null;
  let browser = null;
  try {
    reference = await startDesigner(opts.webloom, copy);
    designer = await startDesigner(opts.webloom, built);
    const ask = referenceApi(reference.address);
    const target = await ask('/api/state');
    const targets = controlsOf(target.form);
    const targetProps = async (name) => (await ask(`/api/properties?component=${name}`)).properties;

    browser = await launchBrowser(new URL(designer.address).origin, { width: 1600, height: 1300 });
    const { page, foreign, errors } = browser;
    const watcher = versionWatcher(page);
    const changed = () => watcher.changed();
    const current = () => page.evaluate(async () => {
      const token = new URLSearchParams(location.search).get('token');
      return (await fetch('/api/state', { headers: { 'X-WebLoom-Token': token } })).json();
    });
    const currentProps = (name) => page.evaluate(async (n) => {
      const token = new URLSearchParams(location.search).get('token');
      return (await (await fetch(`/api/properties?component=${n}`,
        { headers: { 'X-WebLoom-Token': token } })).json()).properties;
    }, name);
    await page.goto(designer.address);
    await watcher.start();
    check(await page.locator('#overlay .control').count() === 0, 'the designer starts with an empty form');
    const surface = await page.locator('#surface').boundingBox();
    const showing = (name, className) =>
      page.waitForSelector(`#propertytitle:text-is("${name}: ${className}")`);
    const blur = () => page.click('#propertytitle');

    // Types, ticks or chooses one value in the property panel, as its kind is edited.
    const enter = async (prop, value) => {
      const field = `#properties > tr > td > ${prop.kind === 'color' ? '.color > ' : ''}` +
        `[data-prop="${prop.name}"]`;
      switch (prop.kind) {
        case 'boolean':
          await page.setChecked(field, value);
          break;
        case 'enumeration':
          await page.selectOption(field, String(value));
          break;
        case 'component':
          await page.selectOption(field, value === null ? '' : value);
          break;
        case 'strings':
          await page.fill(field, value.join('\n'));
          await blur();
          break;
        case 'collection':
          // Item by item: Add item, then choose the item's values.
          for (let i = 0; i < value.length; ++i) {
            await page.click(`${field} > button:text-is("Add item")`);
            await changed();
            for (const [itemProp, itemValue] of Object.entries(value[i])) {
              await page.selectOption(`${field} .item >> nth=${i} >> [data-prop="${itemProp}"]`,
                itemValue === null ? '' : itemValue);
              await changed();
            }
          }
          return;
        default: // integers, colours and texts are typed
          await page.fill(field, String(value));
          await page.press(field, 'Enter');
      }
      await changed();
    };
    // Makes the shown component's properties those of the reference, in the
    // property panel's order, one at a time: a setter may change another property too (a
    // text's Link sets its HyperLink.URL).
    const match = async (name, className, skip = []) => {
      const want = new Map((await targetProps(name)).map((p) => [p.name, p.value]));
      let last = null;
      for (;;) {
        const next = (await currentProps(name)).find((p) => !skip.includes(p.name) &&
          JSON.stringify(p.value) !== JSON.stringify(want.get(p.name)));
        if (!next) return;
        if (next.name === last) throw new Error(`${name}.${last} does not take the reference's value`);
        last = next.name;
        await showing(name, className);
        await enter(next, want.get(next.name));
      }
    };
    const rename = async (from, to, className) => {
      await showing(from, className);
      if (from === to) return;
      await page.fill('#properties [data-prop="Name"]', to);
      await page.press('#properties [data-prop="Name"]', 'Enter');
      await changed();
      await showing(to, className);
    };
    // A new component from the palette: a control is placed by a click on the form at
    // point (form coordinates), where it lands on the deepest container.
    const create = async (className, point) => {
      const before = new Set((await current()).components.map((c) => c.name)
        .concat([...controlsOf((await current()).form).keys()]));
      await page.click(`#palette [data-class="${className}"]`);
      if (point) await page.mouse.click(surface.x + point.x, surface.y + point.y);
      await changed();
      const state = await current();
      const names = state.components.map((c) => c.name).concat([...controlsOf(state.form).keys()]);
      return names.find((n) => !before.has(n));
    };
    // Places a control of the reference at its place (or at point), names it as the
    // reference does and gives it the reference's properties.
    // The click gives its place; the property panel the rest.
    const build = async (name, point) => {
      const t = targets.get(name);
      const made = await create(t.class, point || { x: t.x, y: t.y });
      await rename(made, name, t.class);
      await match(name, t.class, ['Left', 'Top']);
      const now = controlsOf((await current()).form).get(name);
      if (!point && (now.x !== t.x || now.y !== t.y))
        throw new Error(`${name} was placed at (${now.x}, ${now.y}), not at (${t.x}, ${t.y})`);
      console.log(`ok: ${name} is built`);
    };
    const selectOnForm = async (name) => {
      const box = await page.locator(`#overlay [data-name="${name}"]`).boundingBox();
      await page.mouse.click(box.x + 3, box.y + 3);
      await page.waitForSelector(`#overlay [data-name="${name}"].selected`);
    };
    const order = async (parent) => {
      const node = parent ? controlsOf((await current()).form).get(parent) : (await current()).form;
      return node.children.map((c) => c.name);
    };

    // The non-visual components first, in the file's order, so that the controls can refer to them.
    for (const component of target.components) {
      const made = await create(component.class, null);
      await rename(made, component.name, component.class);
      await match(component.name, component.class);
    }
    console.log('ok: the scripts, the optimizer and the gateway are made and named');
    // Their icons on the form select them.
    await selectOnForm('Utils');
    await showing('Utils', 'TWlJavascript');
    console.log('ok: an icon on the form selects its component');

    await build('Page1');
    await build('Intro');
    // The title goes on the page before the header exists; the header, placed over it,
    // is sent back, and the title, now on top, moved into it.
    await build('Title');
    await build('Header');
    await selectOnForm('Header');
    await page.click('#back');
    await changed();
    check(JSON.stringify(await order('Page1')) === '["Header","Intro","Title"]',
      'Back puts the header first');
    await selectOnForm('Title');
    await page.selectOption('#moveinto', 'Header');
    await changed();
    check(JSON.stringify(await order('Header')) === '["Title"]' &&
      controlsOf((await current()).form).get('Title').left === targets.get('Title').left,
      'Move into puts the title on the header, where it stood');

    await build('Clock');
    await build('Logo');
    await build('AreaDocs');
    await build('AreaShop');
    await selectOnForm('Clock');
    await page.click('#front');
    await changed();
    check(JSON.stringify(await order('Page1')) === '["Header","Intro","Logo","Clock"]',
      'Front puts the clock after the logo');

    await build('Signup');
    for (const name of ['NameField', 'PasswordField', 'Comments', 'News']) await build(name);
    // The label is placed on the page, beside the form, and dragged onto the form.
    const label = targets.get('NewsLabel');
    await build('NewsLabel', { x: 20, y: 150 });
    check((await current()).form.children[0].children.some((c) => c.name === 'NewsLabel'),
      'the label stands on the page');
    const box = await page.locator('#overlay [data-name="NewsLabel"]').boundingBox();
    // Alt leaves out the guides, which would snap it to its new siblings' edges.
    await page.mouse.move(box.x + 5, box.y + 5);
    await page.keyboard.down('Alt');
    await page.mouse.down();
    await page.mouse.move(box.x + 5 + (label.x - 20) / 2, box.y + 5 + (label.y - 150) / 2, { steps: 4 });
    await page.mouse.move(box.x + 5 + label.x - 20, box.y + 5 + label.y - 150, { steps: 4 });
    await page.mouse.up();
    await page.keyboard.up('Alt');
    await changed();
    const dropped = controlsOf((await current()).form).get('NewsLabel');
    check(dropped.parent === 'Signup' && dropped.left === label.left && dropped.top === label.top,
      'dragged onto the sign-up form, the label goes into it where it was dropped');
    for (const name of ['PlainMail', 'PlainLabel', 'RichMail', 'RichLabel', 'Topics', 'Country', 'Send']) {
      await build(name);
    }

    // The form itself: nothing selected shows it in the property panel.
    await page.click('#propertytitle');
    await page.keyboard.press('Escape');
    await rename('Form1', target.form.name, 'TForm');
    await match(target.form.name, 'TForm');

    await page.keyboard.press('Control+s');
    await page.waitForSelector('#status:text("Saved")');
    check(errors.length === 0, `the page raised no error ${errors.join('; ')}`);
    check(foreign.length === 0, `nothing was fetched from elsewhere ${foreign.join(' ')}`);
    await browser.close();
    browser = null;
    check(await stopDesigner(designer.child) === 0, 'the designer ends on SIGTERM');
    designer = null;

    const saved = fs.readFileSync(built, 'latin1');
    const canonical = execFileSync(opts.webloom, ['format', opts.form], { encoding: 'latin1' });
    check(saved === canonical, 'the saved file is the home form as webloom format writes it');
    const render = (file) => execFileSync(opts.webloom, ['render', file], { encoding: 'latin1' });
    check(render(built) === render(opts.form), 'webloom render writes the same page for both');
    console.log('home: all checks passed');
    return 0;
  } finally {
    if (browser) await browser.close();
    if (designer) await stopDesigner(designer.child);
    if (reference) await stopDesigner(reference.child);
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run(main);
