// The designer's page: draws the form the server paints, lets the user place, select, move,
// size and delete components and edit their properties, and shows the page's HTML and the
// check's findings. Every change is one request to the server, which applies it to the form
// and answers with the form's new state; the page keeps nothing of its own but the selection.
'use strict';

const token = new URLSearchParams(location.search).get('token') || '';
const $ = (id) => document.getElementById(id);

let state = null; // the server's last answer: the form's tree, non-visual components, undo
let parents = new Map(); // each control's name and the node of its parent, from the tree
let selection = []; // names of the selected components
let placing = null; // the palette class waiting for a click on the form
let queue = Promise.resolve(); // requests run one after another, in order

// ---- talking to the server ----------------------------------------------------------

async function request(method, path, body) {
  const response = await fetch(path, {
    method,
    headers: { 'X-WebLoom-Token': token, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(answer.error || `${response.status} ${response.statusText}`);
  return answer;
}

// Runs work after the requests before it; shows its failure instead of throwing.
function enqueue(work) {
  queue = queue.then(work).catch((error) => showStatus(error.message, true));
  return queue;
}

// Sends one edit; on success the form is drawn anew.
function edit(change) {
  return enqueue(async () => {
    const answer = await request('POST', '/api/edit', change);
    await show(answer.state);
    return answer;
  });
}

function showStatus(text, error = false) {
  $('status').textContent = text;
  $('status').classList.toggle('error', error);
}

// ---- the form -----------------------------------------------------------------------

// Every control of the tree, the form first, parents before their children (z-order).
function controls(node = state.form, out = []) {
  out.push(node);
  for (const child of node.children) controls(child, out);
  return out;
}

function find(name) {
  const key = name.toLowerCase();
  return controls().find((n) => n.name.toLowerCase() === key) ||
    state.components.find((c) => c.name.toLowerCase() === key);
}

function url(path) {
  return `${path}?token=${encodeURIComponent(token)}&v=${state.version}`;
}

async function show(next) {
  state = next;
  parents = new Map();
  for (const node of controls())
    for (const child of node.children) parents.set(child.name, node);
  selection = selection.filter((name) => find(name));
  $('file').textContent = state.file + (state.modified ? ' *' : '');
  $('undo').disabled = !state.canUndo;
  $('redo').disabled = !state.canRedo;
  const surface = $('surface');
  surface.style.width = `${state.form.width}px`;
  surface.style.height = `${state.form.height}px`;
  const picture = $('picture');
  if (state.form.width > 0 && state.form.height > 0) picture.src = url('/api/picture.png');
  drawOverlay();
  drawTray();
  refreshPage();
  await Promise.all([inspect(), listFindings()]);
  document.body.dataset.version = state.version;
}

// Loads the rendered page into the frame once edits pause for a moment, so that a run of
// quick edits (arrow keys, typing in the inspector) renders it once, not once per edit.
// Below its own address the frame finds the files of the form's folder (images/...).
let pageTimer = null;
function refreshPage() {
  clearTimeout(pageTimer);
  pageTimer = setTimeout(() => {
    $('page').src = `/page/${encodeURIComponent(token)}/?v=${state.version}`;
  }, 250);
}

function drawOverlay() {
  const overlay = $('overlay');
  overlay.replaceChildren();
  for (const node of controls().slice(1)) {
    const box = document.createElement('div');
    box.className = 'control';
    box.dataset.name = node.name;
    box.title = `${node.name}: ${node.class}`;
    place(box, node);
    if (selection.includes(node.name)) {
      box.classList.add('selected');
      const handle = document.createElement('div');
      handle.className = 'handle';
      box.appendChild(handle);
    }
    overlay.appendChild(box);
  }
  // The non-visual components' icons, painted above everything, select their component.
  for (const component of state.components) {
    const box = document.createElement('div');
    box.className = 'control icon';
    box.dataset.name = component.name;
    box.title = `${component.name}: ${component.class}`;
    place(box, component);
    if (selection.includes(component.name)) box.classList.add('selected');
    overlay.appendChild(box);
  }
  drawMoveInto();
}

// The containers the selected controls could move into, for "Move into".
function drawMoveInto() {
  const list = $('moveinto');
  const moving = selectedControls();
  const inside = (node) => moving.some((m) => m === node || isBelow(node, m));
  const options = [['Move into\u2026', '']];
  if (moving.length) {
    for (const node of controls())
      if ((node === state.form || node.container) && !inside(node)) options.push([node.name, node.name]);
  }
  list.replaceChildren(...options.map(([label, value]) => {
    const option = document.createElement('option');
    option.textContent = label;
    option.value = value;
    return option;
  }));
  list.disabled = !moving.length;
}

// Whether node lies somewhere below ancestor.
function isBelow(node, ancestor) {
  for (let p = parents.get(node.name); p; p = parents.get(p.name)) if (p === ancestor) return true;
  return false;
}

// The selected controls (not the form, not the non-visual components).
function selectedControls() {
  return selection.map(find).filter((node) => node && node !== state.form && 'left' in node);
}

// Moves the controls into parent in one edit, each with the bounds it is to have on its
// present parent; the server keeps its place on the form.
function reparent(nodes, parent, bounds = (node) => node) {
  const placements = nodes.map((node) => {
    const b = bounds(node);
    return { name: node.name, left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return edit({ op: 'reparent', parent: parent === state.form ? '' : parent.name, placements })
    .then((answer) => {
      if (answer) showStatus(`Moved ${nodes.map((n) => n.name).join(', ')} into ${parent.name}`);
      else drawOverlay(); // refused: the dragged boxes go back to where the controls stand
    });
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

function place(box, node) {
  box.style.left = `${node.x}px`;
  box.style.top = `${node.y}px`;
  box.style.width = `${node.width}px`;
  box.style.height = `${node.height}px`;
}

function drawTray() {
  const tray = $('tray');
  tray.replaceChildren();
  for (const component of state.components) {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.name = component.name;
    button.title = component.class;
    if (selection.includes(component.name)) button.classList.add('selected');
    const icon = document.createElement('img');
    icon.src = `/palette/${component.class.toUpperCase()}.bmp`;
    icon.alt = '';
    button.append(icon, component.name);
    button.addEventListener('click', (e) => select(component.name, e.shiftKey));
    tray.appendChild(button);
  }
}

function select(name, add = false) {
  if (add) {
    selection = selection.includes(name) ? selection.filter((n) => n !== name) : [...selection, name];
  } else {
    selection = name ? [name] : [];
  }
  drawOverlay();
  drawTray();
  enqueue(inspect);
}

// ---- the palette --------------------------------------------------------------------

async function loadPalette() {
  const pages = await request('GET', '/api/palette');
  const palette = $('palette');
  for (const page of pages) {
    const title = document.createElement('h3');
    title.textContent = page.name;
    palette.appendChild(title);
    for (const entry of page.classes) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.class = entry.name;
      const icon = document.createElement('img');
      icon.src = `/palette/${entry.bitmap}.bmp`;
      icon.alt = '';
      button.append(icon, entry.name);
      button.addEventListener('click', () => choose(entry));
      palette.appendChild(button);
    }
  }
}

function choose(entry) {
  if (!entry.control) {
    // A non-visual component has no place: it joins the form at once.
    edit({ op: 'create', class: entry.name }).then((answer) => answer && select(answer.name));
    return;
  }
  placing = placing === entry.name ? null : entry.name;
  for (const button of $('palette').querySelectorAll('button'))
    button.classList.toggle('active', button.dataset.class === placing);
  $('surface').classList.toggle('placing', placing !== null);
  showStatus(placing ? `Click on the form to place a ${placing}` : '');
}

// ---- mouse and keys -----------------------------------------------------------------

function grid() {
  return $('snap').checked ? Math.max(1, Number($('grid').value) || 1) : 1;
}

function snap(value) {
  const step = grid();
  return Math.round(value / step) * step;
}

function surfacePoint(event) {
  const r = $('surface').getBoundingClientRect();
  return { x: Math.round(event.clientX - r.left), y: Math.round(event.clientY - r.top) };
}

// The deepest control that accepts controls under the point (the form when none), leaving
// out those in skip and everything below them.
function containerAt(point, skip = []) {
  let found = state.form;
  for (const node of controls()) {
    if (skip.some((s) => s === node || isBelow(node, s))) continue;
    if (node.container && point.x >= node.x && point.y >= node.y &&
        point.x < node.x + node.width && point.y < node.y + node.height) found = node;
  }
  return found;
}

function placeNew(event) {
  const point = surfacePoint(event);
  const parent = containerAt(point);
  const className = placing;
  choose({ name: className, control: true }); // leaves placing mode
  edit({
    op: 'create', class: className, parent: parent === state.form ? '' : parent.name,
    left: snap(point.x - parent.x), top: snap(point.y - parent.y),
  }).then((answer) => answer && select(answer.name));
}

// Drags the selection (or sizes one control by its handle) and sends one edit at the end.
// Dropped with the pointer on another container, the moved controls go into it.
function drag(event, resizing) {
  const start = { x: event.clientX, y: event.clientY };
  const moving = selectedControls();
  const boxes = new Map(
    [...$('overlay').children].map((box) => [box.dataset.name, box]));
  let delta = { x: 0, y: 0 };
  const bounds = (node) => resizing
    ? { name: node.name, left: node.left, top: node.top,
      width: Math.max(1, snap(node.width + delta.x)), height: Math.max(1, snap(node.height + delta.y)) }
    : { name: node.name, left: snap(node.left + delta.x), top: snap(node.top + delta.y),
      width: node.width, height: node.height };
  const onMove = (e) => {
    delta = { x: e.clientX - start.x, y: e.clientY - start.y };
    for (const node of moving) {
      const b = bounds(node);
      place(boxes.get(node.name), {
        x: node.x + b.left - node.left, y: node.y + b.top - node.top, width: b.width, height: b.height,
      });
    }
  };
  const onUp = (e) => {
    window.removeEventListener('mousemove', onMove);
    window.removeEventListener('mouseup', onUp);
    const moved = delta.x !== 0 || delta.y !== 0;
    const target = resizing || !moved ? null : containerAt(surfacePoint(e), moving);
    if (target && moving.some((node) => parents.get(node.name) !== target))
      return reparent(moving, target, bounds);
    const placements = moving.map(bounds).filter((b, i) =>
      b.left !== moving[i].left || b.top !== moving[i].top ||
      b.width !== moving[i].width || b.height !== moving[i].height);
    if (placements.length) edit({ op: 'place', placements }).then((answer) => answer || drawOverlay());
  };
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', onUp);
}

function onSurfaceDown(event) {
  if (event.button !== 0) return;
  event.preventDefault();
  if (placing) return placeNew(event);
  const box = event.target.closest('.control');
  if (!box) return select(null);
  const name = box.dataset.name;
  if (event.shiftKey) return select(name, true);
  if (box.classList.contains('icon')) return select(name);
  if (!selection.includes(name)) select(name);
  drag(event, event.target.classList.contains('handle'));
}

// Arrow keys move the selection by one pixel (a grid step when snapping); with Shift they
// size it.
function nudge(dx, dy, resizing) {
  const step = grid();
  const placements = selectedControls().map((node) => ({
    name: node.name,
    left: resizing ? node.left : node.left + dx * step,
    top: resizing ? node.top : node.top + dy * step,
    width: resizing ? Math.max(1, node.width + dx * step) : node.width,
    height: resizing ? Math.max(1, node.height + dy * step) : node.height,
  }));
  if (placements.length) edit({ op: 'place', placements });
}

function onKey(event) {
  const typing = event.target.closest('input, textarea, select');
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;
  if (ctrl && key.toLowerCase() === 's') {
    event.preventDefault();
    return save(false);
  }
  if (typing) return;
  const arrows = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
  if (arrows[key]) {
    event.preventDefault();
    nudge(...arrows[key], event.shiftKey);
  } else if (key === 'Delete' || key === 'Backspace') {
    event.preventDefault();
    removeSelection();
  } else if (ctrl && (key === 'y' || (key.toLowerCase() === 'z' && event.shiftKey))) {
    event.preventDefault();
    edit({ op: 'redo' });
  } else if (ctrl && key === 'z') {
    event.preventDefault();
    edit({ op: 'undo' });
  } else if (key === 'Escape') {
    if (placing) choose({ name: placing, control: true });
    select(null);
  }
}

function removeSelection() {
  if (selection.length) edit({ op: 'delete', components: selection });
}

// ---- the inspector ------------------------------------------------------------------

const COLORS = ['clBlack', 'clMaroon', 'clGreen', 'clOlive', 'clNavy', 'clPurple', 'clTeal',
  'clGray', 'clSilver', 'clRed', 'clLime', 'clYellow', 'clBlue', 'clFuchsia', 'clAqua', 'clWhite',
  'clNone'];
const COLOR_RGB = ['#000000', '#800000', '#008000', '#808000', '#000080', '#800080', '#008080',
  '#808080', '#c0c0c0', '#ff0000', '#00ff00', '#ffff00', '#0000ff', '#ff00ff', '#00ffff',
  '#ffffff', '#ffffff'];

// A colour value (a name, or a number 0x00BBGGRR) as #rrggbb.
function cssColor(value) {
  const named = COLORS.indexOf(String(value));
  if (named >= 0) return COLOR_RGB[named];
  const n = Number(value) >>> 0;
  const hex = (v) => v.toString(16).padStart(2, '0');
  return `#${hex(n & 255)}${hex((n >> 8) & 255)}${hex((n >> 16) & 255)}`;
}

// #rrggbb as the number the form stores.
function storedColor(css) {
  const n = parseInt(css.slice(1), 16);
  return String(((n & 255) << 16) | (n & 0xff00) | (n >> 16));
}

function inspected() {
  return selection.length === 1 ? selection[0] : selection.length ? null : state.form.name;
}

async function inspect() {
  const table = $('properties');
  const name = inspected();
  if (!name) {
    $('inspected').textContent = `${selection.length} components selected`;
    table.replaceChildren();
    return;
  }
  const answer = await request('GET', `/api/properties?component=${encodeURIComponent(name)}`);
  $('inspected').textContent = `${answer.name}: ${answer.class}`;
  const rows = [row('Name', nameEditor(answer.name))];
  for (const property of answer.properties)
    rows.push(row(property.name, editor(property, (value) => setProperty(answer.name, property.name, value))));
  table.replaceChildren(...rows);
}

function row(label, content) {
  const tr = document.createElement('tr');
  const th = document.createElement('td');
  th.textContent = label;
  const td = document.createElement('td');
  td.appendChild(content);
  tr.append(th, td);
  return tr;
}

function setProperty(component, property, value) {
  edit({ op: 'set', component, property, value }).then((answer) => {
    if (!answer) enqueue(inspect); // refused: show the value the form kept
  });
}

function nameEditor(name) {
  const input = textInput(name, (value) => {
    const wasSelected = selection.includes(name);
    edit({ op: 'rename', component: name, name: value }).then((answer) => {
      if (answer && wasSelected) select(value);
      if (!answer) enqueue(inspect);
    });
  });
  input.dataset.prop = 'Name';
  return input;
}

function textInput(value, commit) {
  const input = document.createElement('input');
  input.type = 'text';
  input.value = value;
  input.addEventListener('change', () => commit(input.value));
  input.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') input.blur();
  });
  return input;
}

function selectInput(options, value, commit) {
  const select = document.createElement('select');
  for (const [label, optionValue] of options) {
    const option = document.createElement('option');
    option.textContent = label;
    option.value = optionValue;
    select.appendChild(option);
  }
  select.value = value;
  select.addEventListener('change', () => commit(select.value));
  return select;
}

// The editor of one property, by kind; commit sends the value as the server takes it.
function editor(property, commit) {
  let element;
  switch (property.kind) {
    case 'boolean':
      element = document.createElement('input');
      element.type = 'checkbox';
      element.checked = property.value;
      element.addEventListener('change', () => commit(element.checked));
      break;
    case 'enumeration':
      element = selectInput(property.names.map((n) => [n, n]), property.value, commit);
      break;
    case 'component':
      element = selectInput([['(none)', ''], ...property.choices.map((n) => [n, n])],
        property.value || '', (value) => commit(value || null));
      break;
    case 'color': {
      element = document.createElement('span');
      element.className = 'color';
      const swatch = document.createElement('input');
      swatch.type = 'color';
      swatch.value = cssColor(property.value);
      const text = textInput(property.value, commit);
      text.setAttribute('list', 'colors');
      text.dataset.prop = property.name;
      swatch.addEventListener('change', () => commit(storedColor(swatch.value)));
      element.append(swatch, text);
      return element;
    }
    case 'strings':
      element = document.createElement('textarea');
      element.value = property.value.join('\n');
      element.addEventListener('change', () =>
        commit(element.value === '' ? [] : element.value.split('\n')));
      break;
    case 'collection':
      element = collectionEditor(property, commit);
      break;
    default: // integers and strings: typed as text, judged by the server
      element = textInput(String(property.value), commit);
  }
  element.dataset.prop = property.name;
  return element;
}

// A collection's items, each with the editors of its properties, and Add / Remove.
function collectionEditor(property, commit) {
  const box = document.createElement('div');
  const items = property.value.map((item) => ({ ...item }));
  items.forEach((item, index) => {
    const itemBox = document.createElement('div');
    itemBox.className = 'item';
    for (const itemProp of property.itemProps) {
      const label = document.createElement('div');
      label.textContent = itemProp.name;
      itemBox.append(label, editor({ ...itemProp, value: item[itemProp.name] }, (value) => {
        item[itemProp.name] = value;
        commit(items);
      }));
    }
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.addEventListener('click', () => commit(items.filter((_, i) => i !== index)));
    itemBox.appendChild(remove);
    box.appendChild(itemBox);
  });
  const add = document.createElement('button');
  add.type = 'button';
  add.textContent = 'Add item';
  add.addEventListener('click', () => commit([...items, {}]));
  box.appendChild(add);
  return box;
}

// ---- results and saving -------------------------------------------------------------

async function listFindings() {
  const findings = await request('GET', '/api/findings');
  const list = $('findings');
  list.replaceChildren(...findings.map((finding) => {
    const item = document.createElement('li');
    item.textContent = `${finding.element}: ${finding.message}`;
    item.dataset.component = finding.component;
    item.addEventListener('click', () => find(finding.component) && select(finding.component));
    return item;
  }));
  if (!findings.length) list.textContent = 'No findings.';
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
    await show(answer.state);
  });
}

// ---- start --------------------------------------------------------------------------

function start() {
  const colors = document.createElement('datalist');
  colors.id = 'colors';
  for (const name of COLORS) {
    const option = document.createElement('option');
    option.value = name;
    colors.appendChild(option);
  }
  document.body.appendChild(colors);
  $('surface').addEventListener('mousedown', onSurfaceDown);
  document.addEventListener('keydown', onKey);
  $('undo').addEventListener('click', () => edit({ op: 'undo' }));
  $('redo').addEventListener('click', () => edit({ op: 'redo' }));
  $('delete').addEventListener('click', removeSelection);
  $('front').addEventListener('click', () => reorder('front'));
  $('back').addEventListener('click', () => reorder('back'));
  $('moveinto').addEventListener('change', moveInto);
  $('save').addEventListener('click', () => save(false));
  $('overwrite').addEventListener('click', () => save(true));
  enqueue(async () => {
    await loadPalette();
    await show(await request('GET', '/api/state'));
  });
}

start();
