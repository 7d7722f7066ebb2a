// The designer's page: the palette, the form, the outline and the property panel, the
// page as rendered and the check's findings. Every change is one request to the server,
// which applies it to the form and answers with the form's new state; the page keeps
// nothing of its own but the selection and the view (zoom, grid, images).
import { model, find, isBelow, select, selectedControls, setState, addView } from './model.js';
import { edit, enqueue, follow, request, showStatus, tokenParam } from './server.js';
import { arm, reparent, startSurface } from './surface.js';
import { startPropertyPanel } from './properties.js';
import { startOutline } from './outline.js';
import { onKey } from './keys.js';
import { onPaste } from './clipboard.js';
import { arrange } from './arrange.js';

const $ = (id) => document.getElementById(id);

// ---- the palette --------------------------------------------------------------------

function paletteButton(entry) {
  const button = document.createElement('button');
  button.type = 'button';
  button.dataset.class = entry.name;
  button.title = entry.name;
  const icon = document.createElement('img');
  icon.src = `/palette/${entry.bitmap}.bmp`;
  icon.alt = '';
  button.append(icon, entry.caption || entry.name.replace(/^TWl/, ''));
  button.addEventListener('click', () => choose(entry));
  return button;
}

async function loadPalette() {
  const pages = await request('GET', '/api/palette');
  for (const page of pages) {
    const title = document.createElement('h3');
    title.textContent = page.name;
    $('palette').append(title, ...page.classes.map(paletteButton));
  }
}

// A control waits for a click on the form; a non-visual component joins the form at once.
function choose(entry) {
  if (entry.control) return arm(entry);
  edit({ op: 'create', class: entry.name }).then((answer) => answer && select([answer.name]));
}

// ---- the toolbar --------------------------------------------------------------------

function drawToolbar() {
  const { state } = model;
  $('file').textContent = state.file + (state.modified ? ' *' : '');
  $('undo').disabled = !state.canUndo;
  $('redo').disabled = !state.canRedo;
  drawMoveInto();
  drawRestore();
}

// The containers the selected controls could move into, for "Move into".
function drawMoveInto() {
  const list = $('moveinto');
  const moving = selectedControls();
  const inside = (node) => moving.some((m) => m === node || isBelow(node, m));
  const options = [['Move into\u2026', '']];
  if (moving.length) {
    for (const node of [model.state.form, ...containers(model.state.form)])
      if (!inside(node)) options.push([node.name, node.name]);
  }
  list.replaceChildren(...options.map(([label, value]) => {
    const option = document.createElement('option');
    option.textContent = label;
    option.value = value;
    return option;
  }));
  list.disabled = !moving.length;
}

function containers(node, out = []) {
  for (const child of node.children) {
    if (child.container) out.push(child);
    containers(child, out);
  }
  return out;
}

function moveInto() {
  const target = find($('moveinto').value);
  if (target) reparent(selectedControls(), target);
  $('moveinto').value = '';
}

function reorder(op) {
  const names = selectedControls().map((node) => node.name);
  if (names.length) edit({ op, components: names });
}

// Unsaved work a stopped designer left beside the form is offered back.
function drawRestore() {
  const kept = model.state.unsaved;
  $('restore').hidden = !kept;
  if (kept) $('restoretext').textContent = `A designer stopped with unsaved changes kept them in ${kept}.`;
}

function save(overwrite) {
  $('overwrite').hidden = true;
  return enqueue(async () => {
    const answer = await request('POST', '/api/save', { overwrite });
    if (answer.saved) {
      showStatus(`Saved ${answer.state.file}`);
    } else {
      showStatus(answer.conflict, true);
      $('overwrite').hidden = false;
    }
    setState(answer.state);
  });
}

// ---- the page and the findings ------------------------------------------------------

// Loads the rendered page and the findings once edits pause for a moment, so that a run
// of quick edits (arrow keys, typing in the property panel) renders and checks once.
// Below its own address the frame finds the files of the form's folder (images/...).
let resultTimer = null;
function refreshResult() {
  clearTimeout(resultTimer);
  resultTimer = setTimeout(() => {
    $('page').src = `/page/${tokenParam()}/?v=${model.state.version}`;
    enqueue(listFindings);
  }, 250);
}

function findingItem(finding) {
  const item = document.createElement('li');
  const show = document.createElement('button');
  show.type = 'button';
  show.className = 'finding';
  show.textContent = `${finding.element}: ${finding.message}`;
  show.addEventListener('click', () => find(finding.component) && select([finding.component]));
  item.appendChild(show);
  // A finding the server can mend carries the edit that does it (one step of undo).
  if (finding.fix) {
    const fix = document.createElement('button');
    fix.type = 'button';
    fix.className = 'fix';
    fix.textContent = 'Fix';
    fix.title = `Grow ${finding.fix.component} to ${finding.fix.width} x ${finding.fix.height}`;
    fix.setAttribute('aria-label', `Fix: ${fix.title}`);
    fix.addEventListener('click', () => edit(finding.fix).then((answer) => answer && showStatus(`Fixed: ${fix.title}`)));
    item.appendChild(fix);
  } else if (finding.obstacle) {
    show.title = `No fix: ${finding.obstacle}`;
  }
  return item;
}

async function listFindings() {
  const findings = await request('GET', '/api/findings');
  const list = $('findings');
  list.replaceChildren(...findings.map(findingItem));
  if (!findings.length) {
    const none = document.createElement('li');
    none.textContent = 'No findings.';
    list.appendChild(none);
  }
}

function enlarge() {
  const on = document.body.classList.toggle('bigpage');
  $('enlarge').setAttribute('aria-pressed', String(on));
}

// ---- start --------------------------------------------------------------------------

async function loadFonts() {
  try {
    const answer = await request('GET', '/api/fonts');
    return Array.isArray(answer) ? answer : answer.fonts || [];
  } catch {
    return [];
  }
}

async function start() {
  addView((what) => {
    if (what !== 'state') return drawMoveInto();
    drawToolbar();
    refreshResult();
    document.body.dataset.version = model.state.version;
  });
  startSurface();
  startOutline();
  startPropertyPanel(await loadFonts());
  document.addEventListener('keydown', (e) => onKey(e, () => save(false)));
  document.addEventListener('paste', onPaste);
  $('undo').addEventListener('click', () => edit({ op: 'undo' }));
  $('redo').addEventListener('click', () => edit({ op: 'redo' }));
  $('delete').addEventListener('click', () => model.selection.length && edit({ op: 'delete', components: model.selection }));
  $('front').addEventListener('click', () => reorder('front'));
  $('back').addEventListener('click', () => reorder('back'));
  $('moveinto').addEventListener('change', moveInto);
  $('align').addEventListener('change', () => {
    arrange($('align').value);
    $('align').value = '';
  });
  $('save').addEventListener('click', () => save(false));
  $('overwrite').addEventListener('click', () => save(true));
  $('restoreyes').addEventListener('click', () => edit({ op: 'restore' }));
  $('restoreno').addEventListener('click', () => edit({ op: 'discard' }));
  $('enlarge').addEventListener('click', enlarge);
  $('newtab').href = `/page/${tokenParam()}/`;
  enqueue(async () => {
    await loadPalette();
    setState(await request('GET', '/api/state'));
    follow();
  });
}

start();
