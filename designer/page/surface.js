// The design surface: the form's picture as the server paints it, a transparent box over
// each control for selecting, dragging and sizing, the non-visual components' icons and
// tray, the rubber band, the alignment guides, the grid and the zoom.
import {
  model, controls, find, isBelow, select, toggle, selectedControls, siblingsOf, addView,
} from './model.js';
import { edit, request, showStatus, tokenParam } from './server.js';

const $ = (id) => document.getElementById(id);

let zoom = 1;
let placing = null; // the palette entry waiting for a click on the form
let pictureVersion = -1;

// ---- grid and zoom ------------------------------------------------------------------

export function grid() {
  return $('snap').checked ? Math.max(1, Number($('grid').value) || 1) : 1;
}

export function snap(value) {
  const step = grid();
  return Math.round(value / step) * step;
}

// The grid is drawn as dots while it snaps.
function drawGrid() {
  const overlay = $('overlay');
  const on = $('snap').checked;
  overlay.classList.toggle('grid', on);
  overlay.style.backgroundSize = on ? `${grid()}px ${grid()}px` : '';
}

function applyZoom() {
  const choice = $('zoom').value;
  const form = model.state.form;
  if (choice === 'fit') {
    const room = $('design');
    const fit = Math.min((room.clientWidth - 24) / form.width, (room.clientHeight - 80) / form.height);
    zoom = Math.max(0.25, Math.min(4, fit));
  } else {
    zoom = Number(choice);
  }
  $('surface').style.transform = `scale(${zoom})`;
  $('zoomed').style.width = `${form.width * zoom}px`;
  $('zoomed').style.height = `${form.height * zoom}px`;
  $('surface').classList.toggle('magnified', zoom > 1);
}

// A pointer event's place in form pixels.
function surfacePoint(event) {
  const r = $('surface').getBoundingClientRect();
  return { x: Math.round((event.clientX - r.left) / zoom), y: Math.round((event.clientY - r.top) / zoom) };
}

// ---- drawing ------------------------------------------------------------------------

// Sets a box's rectangle, writing only what changed.
function place(box, node) {
  const sides = { left: node.x, top: node.y, width: node.width, height: node.height };
  for (const [side, value] of Object.entries(sides)) {
    const px = `${value}px`;
    if (box.style[side] !== px) box.style[side] = px;
  }
}

// The picture is a canvas: the whole form is painted at first and when its size changes
// or what changed is not known (undo); after an edit only the rectangle it touched is
// fetched and painted over, so a big form costs what the edit costs. Pictures are drawn
// in the order of the versions they show.
let painting = Promise.resolve();

function loadPicture(region) {
  const area = region ? `&left=${region.x}&top=${region.y}&width=${region.width}&height=${region.height}` : '';
  const img = new Image();
  img.src = `/api/picture.png?token=${tokenParam()}&v=${model.state.version}${area}`;
  return img.decode().then(() => img);
}

const MARGIN = 2; // pixels around a touched rectangle, for what a painter draws on its edge

// The one rectangle around all touched ones, grown by the margin and cut to the form.
function touchedRegion(rects, form) {
  const x = Math.max(0, Math.min(...rects.map((r) => r.x)) - MARGIN);
  const y = Math.max(0, Math.min(...rects.map((r) => r.y)) - MARGIN);
  const right = Math.min(form.width, Math.max(...rects.map((r) => r.x + r.width)) + MARGIN);
  const bottom = Math.min(form.height, Math.max(...rects.map((r) => r.y + r.height)) + MARGIN);
  return right > x && bottom > y ? { x, y, width: right - x, height: bottom - y } : null;
}

function drawPicture() {
  const { state, touched } = model;
  const form = state.form;
  $('surface').style.width = `${form.width}px`;
  $('surface').style.height = `${form.height}px`;
  applyZoom();
  const canvas = $('picture');
  const resized = canvas.width !== form.width || canvas.height !== form.height;
  if ((state.version === pictureVersion && !resized) || form.width <= 0 || form.height <= 0) return;
  pictureVersion = state.version;
  const whole = touched === null || resized;
  const region = whole ? null : touched.length && touchedRegion(touched, form);
  if (!whole && !region) return;
  const picture = loadPicture(region);
  painting = painting.then(() => picture).then((img) => {
    if (whole) {
      canvas.width = form.width;
      canvas.height = form.height;
    }
    canvas.getContext('2d').drawImage(img, region ? region.x : 0, region ? region.y : 0);
    canvas.dataset.version = String(state.version);
  }).catch(() => {}); // a picture of a version already passed may fail to load
}

function controlBox(node) {
  const box = document.createElement('div');
  box.className = 'control';
  box.dataset.name = node.name;
  box.title = `${node.name}: ${node.class}`;
  place(box, node);
  return box;
}

// The boxes stand in z-order (the non-visual components' icons last, above everything,
// selecting their component). When the order is the one drawn, only the boxes whose
// rectangle changed are touched: a big form costs what the edit changed.
let drawnOrder = '';

// changed: the names of the only controls whose boxes need placing again, or null.
export function drawOverlay(changed = null) {
  const overlay = $('overlay');
  if (changed && drawnOrder) {
    for (const name of changed) {
      const box = overlay.querySelector(`.control[data-name="${CSS.escape(name)}"]`);
      if (box) place(box, find(name));
    }
    return;
  }
  const nodes = [...controls().slice(1), ...model.state.components];
  const order = nodes.map((n) => `${n.name}:${n.class}`).join('\n');
  if (order !== drawnOrder) {
    const boxes = nodes.map(controlBox);
    for (const box of boxes.slice(nodes.length - model.state.components.length)) box.classList.add('icon');
    overlay.replaceChildren(...boxes);
    drawnOrder = order;
  } else {
    const boxes = overlay.querySelectorAll('.control');
    nodes.forEach((node, i) => place(boxes[i], node));
  }
  markSelection();
  drawImages().catch((error) => showStatus(error.message, true));
}

// Marks the selected boxes (each control's with a handle for sizing) and tray buttons,
// touching only the boxes whose mark changes.
function markSelection() {
  const chosen = new Set(model.selection);
  const overlay = $('overlay');
  for (const box of overlay.querySelectorAll('.control.selected')) {
    if (chosen.has(box.dataset.name)) continue;
    box.classList.remove('selected');
    box.querySelector('.handle')?.remove();
  }
  for (const name of chosen) {
    const box = overlay.querySelector(`.control[data-name="${CSS.escape(name)}"]`);
    if (!box || box.classList.contains('selected')) continue;
    box.classList.add('selected');
    if (box.classList.contains('icon')) continue;
    const handle = document.createElement('div');
    handle.className = 'handle';
    box.appendChild(handle);
  }
  for (const button of $('tray').children) button.classList.toggle('selected', chosen.has(button.dataset.name));
}

function drawTray() {
  $('tray').replaceChildren(...model.state.components.map((component) => {
    const button = document.createElement('button');
    button.type = 'button';
    button.dataset.name = component.name;
    button.title = component.class;
    const icon = document.createElement('img');
    icon.src = `/palette/${component.class.toUpperCase()}.bmp`;
    icon.alt = '';
    button.append(icon, component.name);
    button.addEventListener('click', (e) => (e.shiftKey ? toggle(component.name) : select([component.name])));
    return button;
  }));
  markSelection();
}

// With "Images" on, each image shows its file from the form's folder (as the live page
// loads it) over the outline the picture paints.
async function drawImages() {
  if (!$('images').checked) {
    for (const img of $('overlay').querySelectorAll('.imagefile')) img.remove();
    return;
  }
  for (const node of controls().filter((n) => n.class === 'TWlImage')) {
    const answer = await request('GET', `/api/properties?component=${encodeURIComponent(node.name)}`);
    const file = answer.properties.find((p) => p.name === 'ImagePath')?.value;
    const box = $('overlay').querySelector(`[data-name="${CSS.escape(node.name)}"]`);
    if (!file || !box || /^[a-z]+:|^\//i.test(file)) continue; // only the form's folder is served
    const img = document.createElement('img');
    img.className = 'imagefile';
    img.alt = '';
    img.src = `/page/${tokenParam()}/${file.split('/').map(encodeURIComponent).join('/')}`;
    box.querySelector('.imagefile')?.remove();
    box.prepend(img);
  }
}

addView((what) => {
  if (what === 'state') {
    drawPicture();
    drawOverlay(model.changed);
    drawTray();
  } else {
    markSelection();
  }
});

// ---- placing ------------------------------------------------------------------------

// The deepest control that accepts controls under the point (the form when none), leaving
// out those in skip and everything below them.
function containerAt(point, skip = []) {
  let found = model.state.form;
  for (const node of controls()) {
    if (skip.some((s) => s === node || isBelow(node, s))) continue;
    if (node.container && point.x >= node.x && point.y >= node.y &&
        point.x < node.x + node.width && point.y < node.y + node.height) found = node;
  }
  return found;
}

// Arms a palette class for the next click on the form; a second choice of it disarms it.
export function arm(entry) {
  placing = placing === entry.name ? null : entry.name;
  for (const button of $('palette').querySelectorAll('button'))
    button.classList.toggle('active', button.dataset.class === placing);
  $('surface').classList.toggle('placing', placing !== null);
  showStatus(placing ? `Click on the form to place a ${entry.caption || placing}` : '');
}

export function disarm() {
  if (placing) arm({ name: placing });
}

function placeNew(event) {
  const point = surfacePoint(event);
  const parent = containerAt(point);
  const className = placing;
  disarm();
  edit({
    op: 'create', class: className, parent: parent === model.state.form ? '' : parent.name,
    left: snap(point.x - parent.x), top: snap(point.y - parent.y),
  }).then((answer) => answer && select([answer.name]));
}

// ---- moving and sizing --------------------------------------------------------------

// Moves the controls into parent in one edit, each with the bounds it is to have on its
// present parent; the server keeps its place on the form.
export function reparent(nodes, parent, bounds = (node) => node) {
  const placements = nodes.map((node) => {
    const b = bounds(node);
    return { name: node.name, left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return edit({ op: 'reparent', parent: parent === model.state.form ? '' : parent.name, placements })
    .then((answer) => {
      if (answer) showStatus(`Moved ${nodes.map((n) => n.name).join(', ')} into ${parent.name}`);
      else drawOverlay(); // refused: the dragged boxes go back to where the controls stand
    });
}

const GUIDE_REACH = 5; // form pixels within which a dragged edge snaps to a sibling's

// The lines a moved rectangle may snap to: the left edges, centres and right edges (or
// tops, middles, bottoms) of the siblings and of their parent, in form pixels.
function guideLines(moving) {
  const parent = model.parents.get(moving[0].name);
  const others = siblingsOf(moving[0]).filter((n) => !moving.includes(n));
  const lines = { x: [], y: [] };
  for (const n of parent === model.state.form ? others : [...others, parent]) {
    lines.x.push(n.x, n.x + n.width / 2, n.x + n.width);
    lines.y.push(n.y, n.y + n.height / 2, n.y + n.height);
  }
  return lines;
}

// The shift that brings one of the edges (start, centre, end) nearest to a line, within
// reach, with the line; null when none is near.
function nearestLine(start, size, lines) {
  let best = null;
  for (const edge of [start, start + size / 2, start + size]) {
    for (const line of lines) {
      const shift = Math.round(line - edge);
      if (Math.abs(shift) <= GUIDE_REACH && (!best || Math.abs(shift) < Math.abs(best.shift))) best = { shift, line };
    }
  }
  return best;
}

function drawGuides(found) {
  for (const old of $('overlay').querySelectorAll('.guide')) old.remove();
  for (const [axis, hit] of Object.entries(found)) {
    if (!hit) continue;
    const line = document.createElement('div');
    line.className = `guide ${axis}`;
    line.style[axis === 'x' ? 'left' : 'top'] = `${hit.line}px`;
    $('overlay').appendChild(line);
  }
}

// The drag's offset in form pixels: snapped to a sibling's edge or centre when one is
// near (a guide shows it), else to the grid.
function snappedOffset(moving, lines, raw) {
  const box = {
    x: Math.min(...moving.map((n) => n.x)), y: Math.min(...moving.map((n) => n.y)),
  };
  box.width = Math.max(...moving.map((n) => n.x + n.width)) - box.x;
  box.height = Math.max(...moving.map((n) => n.y + n.height)) - box.y;
  const hitX = nearestLine(box.x + raw.x, box.width, lines.x);
  const hitY = nearestLine(box.y + raw.y, box.height, lines.y);
  drawGuides({ x: hitX, y: hitY });
  return {
    x: hitX ? raw.x + hitX.shift : snap(box.x + raw.x) - box.x,
    y: hitY ? raw.y + hitY.shift : snap(box.y + raw.y) - box.y,
  };
}

// Drags the selection (or sizes the selected controls by a handle) and sends one edit at
// the end; the moved controls snap to their siblings' edges and centres (unless Alt is
// held), else to the grid. Dropped with the pointer on another container, the moved controls go into it.
function drag(event, resizing) {
  const start = surfacePoint(event);
  const moving = selectedControls();
  if (!moving.length) return;
  const lines = guideLines(moving);
  const boxes = new Map([...$('overlay').children].map((box) => [box.dataset.name, box]));
  let delta = { x: 0, y: 0 };
  const bounds = (node) => (resizing
    ? { name: node.name, left: node.left, top: node.top,
      width: Math.max(1, snap(node.width + delta.x)), height: Math.max(1, snap(node.height + delta.y)) }
    : { name: node.name, left: node.left + delta.x, top: node.top + delta.y, width: node.width, height: node.height });
  const onMove = (e) => {
    const p = surfacePoint(e);
    const raw = { x: p.x - start.x, y: p.y - start.y };
    // Alt leaves the guides out.
    delta = resizing ? raw : snappedOffset(moving, e.altKey ? { x: [], y: [] } : lines, raw);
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
    drawGuides({});
    const moved = delta.x !== 0 || delta.y !== 0;
    const target = resizing || !moved ? null : containerAt(surfacePoint(e), moving);
    if (target && moving.some((node) => model.parents.get(node.name) !== target))
      return reparent(moving, target, bounds);
    const placements = moving.map(bounds).filter((b, i) =>
      b.left !== moving[i].left || b.top !== moving[i].top ||
      b.width !== moving[i].width || b.height !== moving[i].height);
    if (placements.length) edit({ op: 'place', placements }).then((answer) => answer || drawOverlay());
  };
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', onUp);
}

// Ctrl+drag (or a drag from the bare form) draws a rubber band: the controls of the
// container where it starts that it touches are selected (Shift adds them).
function rubberBand(event) {
  const start = surfacePoint(event);
  const parent = containerAt(start);
  const adding = event.shiftKey ? [...model.selection] : [];
  const band = document.createElement('div');
  band.className = 'band';
  $('overlay').appendChild(band);
  let rect = { x: start.x, y: start.y, width: 0, height: 0 };
  const onMove = (e) => {
    const p = surfacePoint(e);
    rect = {
      x: Math.min(p.x, start.x), y: Math.min(p.y, start.y),
      width: Math.abs(p.x - start.x), height: Math.abs(p.y - start.y),
    };
    place(band, rect);
  };
  const onUp = () => {
    window.removeEventListener('mousemove', onMove);
    window.removeEventListener('mouseup', onUp);
    band.remove();
    const touched = parent.children.filter((n) => n.x < rect.x + rect.width && rect.x < n.x + n.width &&
      n.y < rect.y + rect.height && rect.y < n.y + n.height).map((n) => n.name);
    select([...adding, ...touched.filter((n) => !adding.includes(n))]);
  };
  window.addEventListener('mousemove', onMove);
  window.addEventListener('mouseup', onUp);
}

function onSurfaceDown(event) {
  if (event.button !== 0) return;
  event.preventDefault();
  $('surface').focus({ preventScroll: true });
  if (placing) return placeNew(event);
  const box = event.target.closest('.control');
  if (!box || event.ctrlKey || event.metaKey) return rubberBand(event);
  const name = box.dataset.name;
  if (event.shiftKey) return toggle(name);
  if (box.classList.contains('icon')) return select([name]);
  if (!model.selection.includes(name)) select([name]);
  drag(event, event.target.classList.contains('handle'));
}

export function startSurface() {
  $('surface').addEventListener('mousedown', onSurfaceDown);
  $('snap').addEventListener('change', drawGrid);
  $('grid').addEventListener('change', drawGrid);
  $('zoom').addEventListener('change', applyZoom);
  $('images').addEventListener('change', () => drawImages().catch((error) => showStatus(error.message, true)));
  window.addEventListener('resize', () => $('zoom').value === 'fit' && applyZoom());
  drawGrid();
}

