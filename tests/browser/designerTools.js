// The designer's tools in headless Chromium, on a page built from an empty form: the
// outline (select, rename in place, drag into a container, reach every component by
// keyboard), the keyboard on the form (Tab through siblings, Ctrl+A, arrows that count
// every press, Delete), copy, cut, paste and duplicate through the system clipboard as
// form text, align and distribute, the property panel on several components, the property panel
// keeping the keystrokes typed while answers arrive, zoom, a second tab that follows
// every edit and whose stale edit is refused, the status line, the offer to restore the
// unsaved work of a stopped designer, and an accessibility audit (axe-core) with no
// serious or critical violation. Then the saved file must load and be canonical.
//
//   node designerTools.js --webloom PATH
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const {
  options, check, startDesigner, stopDesigner, launchBrowser, versionWatcher, run,
} = require('./designerSession.js');

// The page's view of the server, for checks: the state and a component's properties.
function api(page) {
  const get = (what) => page.evaluate(async (w) => {
    const token = new URLSearchParams(location.search).get('token');
    return (await fetch(w, { headers: { 'X-WebLoom-Token': token } })).json();
  }, what);
  const nodes = (node, out = new Map()) => {
    for (const child of node.children) {
      out.set(child.name, { ...child, parent: node.name });
      nodes(child, out);
    }
    return out;
  };
  return {
    state: () => get('/api/state'),
    controls: async () => nodes((await get('/api/state')).form),
    property: async (component, name) =>
      (await get(`/api/properties?component=${component}`)).properties.find((p) => p.name === name).value,
  };
}

// Runs axe-core in the page; the violations of serious or critical impact.
async function audit(page) {
  const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  await page.evaluate(source);
  const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
  return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id} (${v.impact}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
}

async function main() {
  const opts = options({ webloom: null }, ['webloom']);
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-tools-'));
  const form = path.join(work, 'built.wlf');
  let designer = null;
  let browser = null;
  try {
    designer = await startDesigner(opts.webloom, form);
    const origin = new URL(designer.address).origin;
    browser = await launchBrowser(origin, { width: 1600, height: 1000 });
    const { page, foreign, errors } = browser;
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
    const server = api(page);
    const watcher = versionWatcher(page);
    const changed = (what) => watcher.changed(what);
    const selected = () => page.$$eval('#overlay .control.selected', (boxes) => boxes.map((b) => b.dataset.name));
    // Whether the selection comes to be names: another tab's event may show an edit's
    // change a moment before the edit's own answer selects what it made.
    const selects = (names) => page.waitForFunction((n) => JSON.stringify([...document.querySelectorAll(
      '#overlay .control.selected')].map((b) => b.dataset.name)) === JSON.stringify(n), names, { timeout: 10000 })
      .then(() => true, () => false);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    const status = () => page.$eval('#status', (s) => ({ text: s.textContent, error: s.classList.contains('error') }));
    // Polls what until it holds, for at most 15 seconds.
    const until = async (what) => {
      for (let tries = 0; tries < 150 && !(await what()); ++tries) await page.waitForTimeout(100);
    };
    // Waits until the page shows the server's present version and watches from there (after
    // edits not waited for one by one: the arrow presses, another tab's).
    const synced = async () => {
      const version = (await server.state()).version;
      await page.waitForFunction((v) => Number(document.body.dataset.version) === v, version);
      await watcher.start();
    };
    const focusedProp = () => page.evaluate(() => document.activeElement.dataset.prop || document.activeElement.id);

    await page.goto(designer.address);
    await watcher.start();
    const surface = await page.locator('#surface').boundingBox();

    // A page and a panel from the palette, a text on the panel.
    const place = async (className, x, y) => {
      await page.click(`#palette [data-class="${className}"]`);
      await page.mouse.click(surface.x + x, surface.y + y);
      await changed(`a ${className} is placed`);
    };
    await place('TWlPage', 2, 2);
    await place('TWlPanel', 300, 40);
    await place('TWlText', 20, 20);
    check((await server.controls()).get('Text1').parent === 'Page1', 'the text stands on the page');
    check(await page.getAttribute('#palette [data-class="TWlText"]', 'title') === 'TWlText' &&
      !(await page.textContent('#palette [data-class="TWlText"]')).startsWith('TWl'),
    'the palette shows readable names, the class as the title');

    // Keyboard: ten arrow presses 33 ms apart move the text ten pixels; every press counts.
    const before = (await server.controls()).get('Text1');
    await page.focus('#surface');
    for (let i = 0; i < 10; ++i) {
      await page.keyboard.press('ArrowRight');
      await page.waitForTimeout(33);
    }
    await until(async () => (await server.controls()).get('Text1').left === before.left + 10);
    check((await server.controls()).get('Text1').left === before.left + 10, 'ten arrow presses moved the text 10 pixels');
    await synced();
    await page.keyboard.press('Shift+ArrowDown');
    await changed();
    check((await server.controls()).get('Text1').height === before.height + 1, 'Shift+arrow sizes it');

    // Copy and paste through the system clipboard: the clipboard holds form text.
    await page.keyboard.press('Control+c');
    await page.waitForFunction(() => document.querySelector('#status').textContent.startsWith('Copied'));
    const copied = await clipboard();
    check(/^object Text1: TWlText\n/.test(copied), 'Ctrl+C puts the text as form text on the clipboard');
    await page.keyboard.press('Control+v');
    await changed('Ctrl+V pastes');
    check(await selects(['Text2']), 'the pasted copy gets a fresh name and is selected');
    // Form text from a text editor pastes too, its names made unique.
    await page.evaluate((text) => navigator.clipboard.writeText(text),
      copied.replace('object Text1: TWlText', 'object Note: TWlText'));
    await page.keyboard.press('Control+v');
    await changed('text written elsewhere pastes');
    check(await selects(['Note']), 'it keeps its name when the form has none such');
    await page.keyboard.press('Control+d');
    await changed('Ctrl+D duplicates');
    await page.waitForFunction(() => !document.querySelector('#overlay [data-name="Note"].selected'));
    const controls = await server.controls();
    check(controls.size === 6 && (await selected()).length === 1 && !['Note', 'Text1', 'Text2'].includes((await selected())[0]),
      'the duplicate is a new control, selected');
    const duplicate = (await selected())[0];
    await page.keyboard.press('Control+x');
    await changed('Ctrl+X cuts');
    check(!(await server.controls()).has(duplicate) && (await clipboard()).includes(`object ${duplicate}: TWlText`),
      'the cut control is gone and on the clipboard');
    await page.keyboard.press('Control+z');
    await changed('undo brings it back');
    check((await server.controls()).has(duplicate), 'undo brings the cut control back');
    await page.click(`#outline [data-name="${duplicate}"] > .label`);
    await page.keyboard.press('Delete');
    await changed('Delete in the outline deletes');
    check(!(await server.controls()).has(duplicate), 'Delete deleted the selected control');

    // Tab and Shift+Tab go through the siblings; Ctrl+A selects them all.
    const siblings = (await server.state()).form.children[0].children.map((c) => c.name);
    check(JSON.stringify(siblings) === '["Panel1","Text1","Text2","Note"]', 'the page holds the panel and three texts');
    await page.click('#outline [data-name="Text1"] > .label');
    await page.focus('#surface');
    await page.keyboard.press('Tab');
    check(JSON.stringify(await selected()) === '["Text2"]', 'Tab on the form selects the next sibling');
    await page.keyboard.press('Shift+Tab');
    check(JSON.stringify(await selected()) === '["Text1"]', 'Shift+Tab the one before');
    await page.keyboard.press('Control+a');
    check((await selected()).length === siblings.length, 'Ctrl+A selects every control on the parent');

    // Dragged with its right edge near the panel's left edge, a text snaps to it and a guide
    // shows it.
    await page.keyboard.press('Escape');
    const panel = (await server.controls()).get('Panel1');
    const from = await page.locator('#overlay [data-name="Text2"]').boundingBox();
    const text2 = (await server.controls()).get('Text2');
    await page.mouse.move(from.x + 5, from.y + 5);
    await page.mouse.down();
    const to = { x: from.x + 5 + panel.x - text2.width - 3 - text2.x, y: from.y + 5 + 250 - text2.y };
    await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 3 });
    await page.mouse.move(to.x, to.y, { steps: 3 });
    check(await page.locator('#overlay .guide.x').count() === 1, 'a guide shows the edge the text snaps to');
    await page.mouse.up();
    await changed('dragged beside the panel');
    const moved = (await server.controls()).get('Text2');
    check(moved.x + moved.width === panel.x && moved.parent === 'Page1', 'the text\'s right edge snapped to the panel\'s left');

    // Align: the texts' left edges to the first selected, then equal spacing down.
    const texts = ['Text1', 'Text2', 'Note'];
    await page.keyboard.press('Escape');
    for (const [i, name] of texts.entries()) {
      await page.click(`#outline [data-name="${name}"] > .label`, { modifiers: i ? ['Shift'] : [] });
    }
    check(JSON.stringify((await selected()).sort()) === JSON.stringify([...texts].sort()), 'Shift+click in the outline adds to the selection');
    await page.selectOption('#align', 'lefts');
    await changed('align lefts');
    let now = await server.controls();
    check(texts.every((n) => now.get(n).x === now.get('Text1').x), 'the left edges line up with the first selected');
    await page.selectOption('#align', 'spaceDown');
    await changed('space equally down');
    now = await server.controls();
    const ys = texts.map((n) => now.get(n)).sort((a, b) => a.y - b.y);
    check(Math.abs((ys[1].y - ys[0].y - ys[0].height) - (ys[2].y - ys[1].y - ys[1].height)) <= 1,
      'the gaps between them are equal');

    // The property panel edits what the selected texts share, in one step of undo.
    await page.waitForSelector('#propertytitle:text("3 components selected")');
    await page.fill('[data-prop="Font.Size"]', '5');
    await page.press('[data-prop="Font.Size"]', 'Enter');
    await changed('the font size of three texts is set');
    const sizes = async () => Promise.all(texts.map((n) => server.property(n, 'Font.Size')));
    check((await sizes()).every((s) => s === 5), 'each of them has the new size');
    await page.click('#undo');
    await changed();
    check((await sizes()).every((s) => s !== 5), 'one undo takes the size back from all three');

    // Ctrl+drag draws a rubber band that selects the controls it touches.
    await page.keyboard.press('Escape');
    const [first, last] = [now.get('Text1'), ys[2]];
    await page.keyboard.down('Control');
    await page.mouse.move(surface.x + first.x - 4, surface.y + first.y - 4);
    await page.mouse.down();
    await page.mouse.move(surface.x + first.x + 5, surface.y + last.y + 2, { steps: 4 });
    await page.mouse.up();
    await page.keyboard.up('Control');
    check(JSON.stringify((await selected()).sort()) === JSON.stringify([...texts].sort()),
      'the rubber band selects the three texts it touches');

    // The outline: reach the text by keyboard, rename it in place, drag it into the panel.
    await page.click('#outline [role=treeitem] > .label >> nth=0');
    await page.keyboard.press('Home');
    const names = [];
    for (let i = 0; i < 12; ++i) {
      names.push(await page.evaluate(() => document.activeElement.dataset.name));
      await page.keyboard.press('ArrowDown');
    }
    const all = ['Page1', 'Panel1', ...texts];
    check(all.every((n) => names.includes(n)), 'every component is reached with the arrow keys in the outline');
    check(await page.getAttribute('#outline', 'role') === 'tree' &&
      await page.locator('#outline [role=treeitem][aria-selected=true]').count() === 1,
    'the outline is a tree whose focused item is selected');
    await page.focus('#outline [data-name="Note"]');
    await page.keyboard.press('F2');
    await page.keyboard.type('Remark');
    await page.keyboard.press('Enter');
    await changed('F2 renames in place');
    check((await server.controls()).has('Remark'), 'the outline renamed the text');
    texts[2] = 'Remark';
    await page.dragAndDrop('#outline [data-name="Remark"] > .label', '#outline [data-name="Panel1"] > .label');
    await changed('dragged in the outline');
    check((await server.controls()).get('Remark').parent === 'Panel1', 'dragged onto the panel in the outline, the text moves into it');
    await page.focus('#outline [data-name="Panel1"]');
    await page.keyboard.press('ArrowLeft');
    check(await page.getAttribute('#outline [data-name="Panel1"]', 'aria-expanded') === 'false' &&
      await page.locator('#outline [data-name="Remark"]').isHidden(), 'Left closes the panel in the outline');
    await page.keyboard.press('ArrowRight');
    check(await page.locator('#outline [data-name="Remark"]').isVisible(), 'Right opens it again');

    // Keystrokes typed while an answer arrives stay: Tab from Width to Height, typing on.
    await page.click('#outline [data-name="Text1"] > .label');
    await page.waitForSelector('#propertytitle:text("Text1: TWlText")');
    await page.fill('[data-prop="Width"]', '123');
    await page.focus('[data-prop="Width"]');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Control+a');
    await page.keyboard.type('3');
    await changed('the width is sent on Tab');
    await page.waitForTimeout(500); // the property panel shows the answer meanwhile
    await page.keyboard.type('3');
    await page.keyboard.press('Enter');
    await changed('the height is sent on Enter');
    check(await server.property('Text1', 'Width') === 123 && await server.property('Text1', 'Height') === 33,
      'typing 33 in Height after Tab gives 33');
    check(await focusedProp() === 'Height', 'and the Height field keeps the focus');

    // The font properties offer the faces fontconfig knows.
    check(await page.getAttribute('[data-prop="Font.PrimaryFont"]', 'list') === 'fonts' &&
      await page.locator('#fonts option').count() > 0, 'the font field offers the font faces');

    // A finding with a fix is mended in one click, and undone in one step.
    await page.fill('[data-prop="Text"]', 'A line of text far too long for so narrow a text');
    await page.click('#propertytitle');
    await changed('a long text is written');
    const fix = page.locator('#findings li:has-text("Text1") button.fix');
    await fix.first().waitFor();
    const size = async () => [await server.property('Text1', 'Width'), await server.property('Text1', 'Height')];
    const small = await size();
    await fix.first().click();
    await changed('Fix');
    const grown = await size();
    check(grown[0] >= small[0] && grown[1] >= small[1] && grown.join() !== small.join(),
      `Fix grows the text to what it needs (${small.join(' x ')} to ${grown.join(' x ')})`);
    await page.click('#undo');
    await changed();
    check((await size()).join() === small.join(), 'one undo takes the fix back');

    // Zoom: at 200 % the boxes are twice as large, and a drag moves by half the pointer's
    // way (Alt leaves the guides out).
    const normal = await page.locator('#overlay [data-name="Text1"]').boundingBox();
    await page.selectOption('#zoom', '2');
    const large = await page.locator('#overlay [data-name="Text1"]').boundingBox();
    check(Math.abs(large.width - 2 * normal.width) < 1, 'at 200 % the form is drawn twice as large');
    const left = await server.property('Text1', 'Left');
    await page.keyboard.down('Alt');
    await page.mouse.move(large.x + large.width / 2, large.y + large.height / 2);
    await page.mouse.down();
    await page.mouse.move(large.x + large.width / 2 + 40, large.y + large.height / 2, { steps: 4 });
    await page.mouse.up();
    await page.keyboard.up('Alt');
    await changed('dragged at 200 %');
    check(await server.property('Text1', 'Left') === left + 20, 'a drag of 40 screen pixels moves 20 form pixels');
    await page.selectOption('#zoom', '1');

    // A second tab follows every edit, and its edit made on a state it has not seen is
    // refused rather than applied to the wrong place.
    const second = await page.context().newPage();
    await second.goto(designer.address);
    await versionWatcher(second).start();
    await page.click('#outline [data-name="Text2"] > .label');
    await page.selectOption('#moveinto', 'Panel1');
    await changed('the first tab moves a text into the panel');
    await second.waitForFunction((v) => Number(document.body.dataset.version) >= v, await page.evaluate(() => Number(document.body.dataset.version)));
    check(await second.getAttribute('#outline [data-name="Text2"]', 'aria-level') === '4',
      'the second tab shows the move');
    // The second tab hears no more events after the one it is waiting for.
    await second.route('**/api/events*', (route) => route.abort());
    await page.fill('[data-prop="Left"]', '6');
    await page.press('[data-prop="Left"]', 'Enter');
    await changed();
    await second.waitForFunction((v) => Number(document.body.dataset.version) >= v, await page.evaluate(() => Number(document.body.dataset.version)));
    await page.fill('[data-prop="Left"]', '7');
    await page.press('[data-prop="Left"]', 'Enter');
    await changed('the first tab sets the text\'s left, unheard by the second');
    await second.click('#outline [data-name="Text2"] > .label');
    await second.waitForSelector('#propertytitle:text("Text2: TWlText")');
    await second.fill('[data-prop="Left"]', '70');
    await second.press('[data-prop="Left"]', 'Enter');
    await second.waitForFunction(() => document.querySelector('#status.error'));
    check(await server.property('Text2', 'Left') === 7, 'the stale edit of the second tab is refused');
    check(/changed elsewhere/.test(await second.textContent('#status')), 'and the second tab says why');
    await second.unroute('**/api/events*');
    await second.waitForFunction(() => document.querySelector('[data-prop="Left"]').value === '7');
    console.log('ok: the second tab shows the form as it is now');
    await second.fill('[data-prop="Left"]', '9');
    await second.press('[data-prop="Left"]', 'Enter');
    await second.waitForFunction(() => !document.querySelector('#status.error'));
    check(await server.property('Text2', 'Left') === 9, 'a later edit succeeds and clears the error');
    await page.waitForFunction(() => document.querySelector('[data-prop="Left"]').value === '9');
    console.log('ok: the first tab follows the second');
    await second.close();
    await synced();

    // Tab from the toolbar goes through the regions in the order they are laid out.
    const regions = ['toolbar', 'palette', 'outlinepanel', 'design', 'propertypanel', 'result',
      'checks'];
    const visited = ['toolbar'];
    await page.focus('#save');
    for (let i = 0; i < 400 && visited[visited.length - 1] !== 'checks'; ++i) {
      await page.keyboard.press('Tab');
      const region = await page.evaluate((ids) => {
        const at = document.activeElement;
        return ids.find((id) => document.getElementById(id).contains(at)) || null;
      }, regions);
      if (region && region !== visited[visited.length - 1]) visited.push(region);
    }
    check(JSON.stringify(visited) === JSON.stringify(regions),
      `the focus order follows the layout (${visited.join(', ')})`);

    // The page passes an accessibility audit, with the property panel showing a text.
    const violations = await audit(page);
    check(violations.length === 0, `no serious or critical accessibility violation ${violations.join('; ')}`);
    const unnamed = await page.$$eval('#properties input, #properties select, #properties textarea',
      (fields) => fields.filter((f) => !f.labels?.length && !f.getAttribute('aria-label')).length);
    check(unnamed === 0, 'every property field has an accessible name');

    // Unsaved work survives a stop and is offered back.
    await page.keyboard.press('Control+s');
    await page.waitForSelector('#status:text("Saved")');
    await page.click('#outline [data-name="Text1"] > .label');
    await page.focus('#surface');
    await page.keyboard.press('ArrowDown');
    await changed('an edit left unsaved');
    check(errors.length === 0, `the page raised no error ${errors.join('; ')}`);
    check(foreign.length === 0, `nothing was fetched from elsewhere ${foreign.join(' ')}`);
    const top = (await server.controls()).get('Text1').top;
    check(await stopDesigner(designer.child) === 0, 'the designer ends on SIGTERM');
    check(fs.existsSync(`${form}.unsaved`), 'it leaves the unsaved work beside the form');
    designer = await startDesigner(opts.webloom, form, new URL(origin).port);
    await page.goto(designer.address);
    await page.waitForSelector('#restore:not([hidden])');
    await page.click('#restoreyes');
    await page.waitForSelector('#restore', { state: 'hidden' });
    const restored = (await server.controls()).get('Text1').top;
    check(restored === top, `Restore brings the unsaved work back (Text1.Top ${restored}, unsaved ${top})`);
    await page.keyboard.press('Control+s');
    await page.waitForSelector('#status:text("Saved")');
    await browser.close();
    browser = null;
    await stopDesigner(designer.child);
    designer = null;

    const saved = fs.readFileSync(form, 'latin1');
    check(execFileSync(opts.webloom, ['format', form], { encoding: 'latin1' }) === saved,
      'the saved file is canonical');
    check(/object Panel1: TWlPanel\n(.*\n)*?\s+object Remark: TWlText/.test(saved), 'and holds the text moved into the panel');
    console.log('designer tools: all checks passed');
    return 0;
  } finally {
    if (browser) await browser.close();
    if (designer) await stopDesigner(designer.child);
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run(main);
