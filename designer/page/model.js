// What the page knows of the form: the server's last state (the control tree with bounds,
// the non-visual components, undo and save state), each control's parent, and the
// selection. The views register here and are redrawn when either changes.
export const model = {
  state: null,
  parents: new Map(), // each control's name and the node of its parent
  byName: new Map(), // every component (the form, controls, non-visual) by its name in lower case
  selection: [], // names of the selected components, the first one the reference
  touched: null, // the rectangles of the form the last change repainted; null: all of it
  changed: null, // the names whose entries the last change altered; null: any may have
};

const views = [];

// view(what) is called with 'state' after a new state and 'selection' after a new selection.
export function addView(view) {
  views.push(view);
}

function redraw(what) {
  for (const view of views) view(what);
}

// Takes the server's state, unless one of a later version was already shown (another
// tab's event and this tab's answer may arrive in either order).
export function setState(next) {
  if (model.state && next.version < model.state.version) return;
  model.touched = null;
  model.changed = null;
  adopt(next);
}

function adopt(next) {
  model.state = next;
  model.parents = new Map();
  model.byName = new Map();
  for (const node of controls()) {
    model.byName.set(node.name.toLowerCase(), node);
    for (const child of node.children) model.parents.set(child.name, node);
  }
  for (const component of next.components) model.byName.set(component.name.toLowerCase(), component);
  model.selection = model.selection.filter((name) => find(name));
  redraw('state');
}

const rect = (n) => ({ x: n.x, y: n.y, width: n.width, height: n.height });

// The icons' strip: the rectangle around every non-visual component's icon.
function iconsRect(components) {
  if (!components.length) return null;
  const x = Math.min(...components.map((c) => c.x));
  const y = Math.min(...components.map((c) => c.y));
  return {
    x, y, width: Math.max(...components.map((c) => c.x + c.width)) - x,
    height: Math.max(...components.map((c) => c.y + c.height)) - y,
  };
}

// Applies the changes an edit answer or an event carries (the controls added or changed,
// the names removed, the new child orders, the non-visual components when they changed)
// to the tree, or takes the whole state when the answer carries one. named: the
// components whose look the change may have altered beyond what the entries show (a
// property set), or null when the changes do not tell (their "touched" list, when given,
// stands in): their rectangles, old and new, are what needs repainting.
export function applyChanges(changes, named = null) {
  if (changes.state) return setState(changes.state);
  if (!model.state || changes.version < model.state.version) return;
  // An undo or another tab's edit: the changes name the components it touched; a new
  // z-order among siblings shows beyond them, so it repaints everything.
  if (named === null && changes.touched && !Object.keys(changes.orders || {}).length) named = changes.touched;
  const entries = new Map(); // name: the node's fields, with its parent's name
  const order = new Map(); // name: its place among its siblings
  const walk = (node, parent) => {
    entries.set(node.name, { ...node, parent, children: undefined });
    node.children.forEach((child, i) => {
      order.set(child.name, i);
      walk(child, node.name);
    });
  };
  walk(model.state.form, '');
  const touched = [];
  for (const name of changes.removed || []) {
    if (entries.has(name)) touched.push(rect(entries.get(name)));
    entries.delete(name);
  }
  for (const entry of changes.controls || []) {
    if (entries.has(entry.name)) touched.push(rect(entries.get(entry.name)));
    touched.push(rect(entry));
    entries.set(entry.name, { ...entry });
  }
  for (const [parent, names] of Object.entries(changes.orders || {})) {
    names.forEach((name, i) => {
      order.set(name, i);
      if (entries.has(name)) entries.get(name).parent = parent;
    });
  }
  const kids = new Map([...entries.keys()].map((name) => [name, []]));
  let root = null;
  for (const entry of entries.values()) {
    if (entry.parent === '') root = entry;
    else kids.get(entry.parent)?.push(entry);
  }
  const build = (entry) => {
    const { parent, ...node } = entry;
    const children = kids.get(entry.name).sort((a, b) => (order.get(a.name) ?? 1e9) - (order.get(b.name) ?? 1e9));
    return { ...node, children: children.map(build) };
  };
  const form = build(root);
  const components = changes.components || model.state.components;
  if (changes.components) touched.push(iconsRect(model.state.components), iconsRect(components));
  const after = new Map([...controls(form), ...components].map((n) => [n.name.toLowerCase(), n]));
  for (const name of named || []) {
    for (const node of [find(name), after.get(name.toLowerCase())]) if (node) touched.push(rect(node));
  }
  model.touched = named ? touched.filter(Boolean) : null;
  // Only moved or sized controls: the tree's shape (names, classes, nesting, order) is the
  // one drawn, and the views need touch only these entries.
  const reshaped = (changes.removed || []).length || Object.keys(changes.orders || {}).length ||
    changes.components || (changes.controls || []).some((c) => !find(c.name) || model.parents.get(c.name)?.name !== c.parent);
  model.changed = reshaped ? null : new Set((changes.controls || []).map((c) => c.name));
  adopt({
    ...model.state, form, components,
    version: changes.version, canUndo: changes.canUndo, canRedo: changes.canRedo,
    modified: changes.modified, unsaved: changes.unsaved,
  });
}

export function select(names) {
  model.selection = names.filter((name) => find(name));
  redraw('selection');
}

// Adds the name to the selection, or takes it out when it is in.
export function toggle(name) {
  const s = model.selection;
  select(s.includes(name) ? s.filter((n) => n !== name) : [...s, name]);
}

// Every control of the tree, the form first, parents before their children (z-order).
export function controls(node = model.state.form, out = []) {
  out.push(node);
  for (const child of node.children) controls(child, out);
  return out;
}

export function find(name) {
  return name ? model.byName.get(name.toLowerCase()) : undefined;
}

export const isForm = (node) => node === model.state.form;
export const isControl = (node) => Boolean(node) && !isForm(node) && 'children' in node;

// Whether node lies somewhere below ancestor.
export function isBelow(node, ancestor) {
  for (let p = model.parents.get(node.name); p; p = model.parents.get(p.name)) if (p === ancestor) return true;
  return false;
}

// The selected controls (not the form, not the non-visual components).
export function selectedControls() {
  return model.selection.map(find).filter(isControl);
}

// The controls standing on the same parent as node (the form's own when node is none),
// in z-order.
export function siblingsOf(node) {
  const parent = node && model.parents.get(node.name);
  return (parent || model.state.form).children;
}
