// The outline: the form's components as a tree (controls nested as they stand, then the
// non-visual components), an ARIA tree operated by keyboard as a file tree is. Up and Down
// go through the shown items and select them, Right and Left open and close a container
// or go to its first child or its parent, Home and End go to the first and last, F2 (or a
// double click) renames in place. An item dragged onto a container moves into it,
// keeping its place on the form.
import { model, find, isBelow, isControl, isForm, select, toggle, addView } from './model.js';
import { edit, showStatus } from './server.js';
import { reparent } from './surface.js';

const tree = () => document.getElementById('outline');
const closed = new Set(); // names of the containers whose items are hidden
let current = null; // the name of the item that takes the keyboard focus (roving tabindex)

// One item: the component's name and class. The items stand in one flat list in tree
// order, each with its level, so that an item's name is its own text.
function item(node, level, position, size, open, hidden) {
  const li = document.createElement('li');
  li.setAttribute('role', 'treeitem');
  li.setAttribute('aria-level', String(level));
  li.setAttribute('aria-posinset', String(position));
  li.setAttribute('aria-setsize', String(size));
  li.dataset.name = node.name;
  li.setAttribute('aria-selected', 'false');
  li.tabIndex = -1;
  li.hidden = hidden;
  li.style.paddingLeft = `${(level - 1) * 12}px`;
  const label = document.createElement('span');
  label.className = 'label';
  label.textContent = node.name;
  const kind = document.createElement('span');
  kind.className = 'kind';
  kind.textContent = node.class;
  li.append(label, ' ', kind);
  li.draggable = isControl(node);
  if (open !== null) li.setAttribute('aria-expanded', String(open));
  return li;
}

// The items of node and everything below it; those below a closed container are hidden.
function branch(node, level, position, size, hidden, out) {
  const kids = [...node.children, ...(isForm(node) ? model.state.components : [])];
  const open = kids.length ? !closed.has(node.name) : null;
  out.push(item(node, level, position, size, open, hidden));
  kids.forEach((kid, i) => {
    if ('children' in kid) branch(kid, level + 1, i + 1, kids.length, hidden || !open, out);
    else out.push(item(kid, level + 1, i + 1, kids.length, null, hidden || !open));
  });
  return out;
}

// The items a user can reach now: those not inside a closed container, in order.
function shown() {
  return [...tree().children].filter((li) => !li.hidden);
}

// The item of the container an item stands in: the nearest before it a level up.
function parentItem(li) {
  const level = Number(li.getAttribute('aria-level'));
  for (let p = li.previousElementSibling; p; p = p.previousElementSibling)
    if (Number(p.getAttribute('aria-level')) === level - 1) return p;
  return null;
}

function itemOf(name) {
  return name ? tree().querySelector(`[role=treeitem][data-name="${CSS.escape(name)}"]`) : null;
}

// The selection as the items' aria-selected, and the roving focus on the current item.
function mark() {
  const chosen = new Set(model.selection);
  if (!find(current)) current = model.state.form.name;
  for (const li of tree().querySelectorAll('[aria-selected=true], [tabindex="0"]')) {
    li.setAttribute('aria-selected', 'false');
    li.tabIndex = -1;
  }
  for (const name of [...chosen, current]) {
    const li = itemOf(name);
    if (!li) continue;
    li.setAttribute('aria-selected', String(chosen.has(name)));
    if (name === current) li.tabIndex = 0;
  }
}

// The tree as drawn: names, classes and nesting of the shown components. An edit that
// changes none of them (a move, a property) leaves the items as they are.
let drawnShape = '';

function shape(node = model.state.form, level = 1, out = []) {
  out.push(`${level} ${node.name} ${node.class}`);
  for (const child of node.children) shape(child, level + 1, out);
  if (isForm(node)) for (const c of model.state.components) out.push(`${level + 1} ${c.name} ${c.class}`);
  return out;
}

// changed: set when the last change only moved or sized controls, which leaves the items.
function draw(changed = null) {
  if (changed && drawnShape) return mark();
  const now = [...shape(), ...closed].join('\n');
  if (now === drawnShape) return mark();
  drawnShape = now;
  const hadFocus = tree().contains(document.activeElement);
  tree().setAttribute('aria-multiselectable', 'true');
  tree().replaceChildren(...branch(model.state.form, 1, 1, 1, false, []));
  mark();
  if (hadFocus) itemOf(current)?.focus();
}

addView((what) => {
  if (what === 'state') return draw(model.changed);
  if (model.selection.length) current = model.selection[model.selection.length - 1];
  mark();
});

function focusItem(li, selecting = true) {
  if (!li) return;
  current = li.dataset.name;
  mark();
  li.focus();
  li.scrollIntoView({ block: 'nearest' });
  if (selecting) select([current]);
}

function setOpen(li, open) {
  if (!li.hasAttribute('aria-expanded') || open !== closed.has(li.dataset.name)) return false;
  if (open) closed.delete(li.dataset.name);
  else closed.add(li.dataset.name);
  draw();
  itemOf(li.dataset.name).focus();
  return true;
}

// Renames in place: the label becomes a field; Enter renames, Escape or leaving it cancels.
function rename(li) {
  const node = find(li.dataset.name);
  if (!node) return;
  const label = li.querySelector(':scope > .label');
  const field = document.createElement('input');
  field.type = 'text';
  field.value = node.name;
  field.setAttribute('aria-label', `New name of ${node.name}`);
  let done = false;
  const finish = (commit) => {
    if (done) return;
    done = true;
    field.replaceWith(label);
    li.focus();
    if (!commit || field.value === node.name) return;
    edit({ op: 'rename', component: node.name, name: field.value }).then((answer) => {
      if (!answer) return;
      current = field.value;
      select([field.value]);
      itemOf(current)?.focus();
      showStatus(`Renamed ${node.name} to ${field.value}`);
    });
  };
  field.addEventListener('keydown', (e) => {
    e.stopPropagation();
    if (e.key === 'Enter') finish(true);
    else if (e.key === 'Escape') finish(false);
  });
  field.addEventListener('blur', () => finish(false));
  label.replaceWith(field);
  field.focus();
  field.select();
}

function onKey(event) {
  const li = event.target.closest('[role=treeitem]');
  if (!li || event.target !== li) return;
  const items = shown();
  const at = items.indexOf(li);
  const next = li.nextElementSibling;
  const firstChild = next && Number(next.getAttribute('aria-level')) > Number(li.getAttribute('aria-level')) ? next : null;
  const keys = {
    ArrowDown: () => focusItem(items[at + 1]),
    ArrowUp: () => focusItem(items[at - 1]),
    Home: () => focusItem(items[0]),
    End: () => focusItem(items[items.length - 1]),
    ArrowRight: () => setOpen(li, true) || focusItem(firstChild),
    ArrowLeft: () => setOpen(li, false) || focusItem(parentItem(li)),
    Enter: () => select([li.dataset.name]),
    ' ': () => (event.ctrlKey ? toggle(li.dataset.name) : select([li.dataset.name])),
    F2: () => rename(li),
  };
  if (!keys[event.key] || event.altKey || event.metaKey) return;
  event.preventDefault();
  keys[event.key]();
}

function onClick(event) {
  const li = event.target.closest('[role=treeitem]');
  if (!li || event.target.closest('input')) return;
  current = li.dataset.name;
  if (event.shiftKey || event.ctrlKey) toggle(current);
  else select([current]);
  li.focus();
}

// Dragging an item onto a container moves the dragged control (or the selection, when it
// is among it) into that container.
function onDragStart(event) {
  const li = event.target.closest('[role=treeitem]');
  if (!li) return;
  event.dataTransfer.setData('text/x-webloom-outline', li.dataset.name);
  event.dataTransfer.effectAllowed = 'move';
}

function dropTarget(event) {
  const li = event.target.closest('[role=treeitem]');
  const node = li && find(li.dataset.name);
  return node && (isForm(node) || node.container) ? node : null;
}

function onDragOver(event) {
  if (!event.dataTransfer.types.includes('text/x-webloom-outline') || !dropTarget(event)) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'move';
}

function onDrop(event) {
  const target = dropTarget(event);
  const name = event.dataTransfer.getData('text/x-webloom-outline');
  if (!target || !name) return;
  event.preventDefault();
  const names = model.selection.includes(name) ? model.selection : [name];
  const moving = names.map(find).filter(isControl);
  if (moving.some((n) => n === target || isBelow(target, n)))
    return showStatus(`${target.name} cannot go into itself`, true);
  reparent(moving, target);
}

export function startOutline() {
  const t = tree();
  t.addEventListener('keydown', onKey);
  t.addEventListener('click', onClick);
  t.addEventListener('dblclick', (e) => {
    const li = e.target.closest('[role=treeitem]');
    if (li && !e.target.closest('input')) rename(li);
  });
  t.addEventListener('dragstart', onDragStart);
  t.addEventListener('dragover', onDragOver);
  t.addEventListener('drop', onDrop);
}
