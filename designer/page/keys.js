// The keyboard on the form: arrows move the selection (Shift+arrows size it), every press
// counting; Tab and Shift+Tab go through the siblings; Ctrl+A, Delete, undo and redo,
// copy, cut and duplicate (paste arrives as the browser's paste event), Ctrl+S and Escape.
import { model, find, select, selectedControls, siblingsOf } from './model.js';
import { edit } from './server.js';
import { grid, disarm } from './surface.js';
import { copy, cut, duplicate } from './clipboard.js';

let pending = null; // the nudge not sent yet, which later presses add to

// Moves (or sizes) the selected controls by a step relative to wherever they are when the
// edit reaches the server, so that no press is lost to a state not seen yet. Presses made
// while an edit is under way are added up into the next one.
function nudge(dx, dy, resizing) {
  const names = selectedControls().map((n) => n.name);
  if (!names.length) return;
  const step = grid();
  const same = pending && pending.resizing === resizing && pending.names.join() === names.join();
  if (same) {
    pending.dx += dx * step;
    pending.dy += dy * step;
    return;
  }
  const n = pending = { names, resizing, dx: dx * step, dy: dy * step };
  edit(() => {
    if (pending === n) pending = null;
    return resizing ? { op: 'resize', components: n.names, dw: n.dx, dh: n.dy }
      : { op: 'move', components: n.names, dx: n.dx, dy: n.dy };
  });
}

// Selects the next (or previous) sibling of the selected control, in z-order; past the
// last one the key leaves the form for the next field. Answers whether it selected.
function cycle(backwards) {
  const current = find(model.selection[model.selection.length - 1]);
  const siblings = siblingsOf(current && 'children' in current ? current : null);
  if (!siblings.length) return false;
  const at = siblings.indexOf(current);
  const next = at < 0 ? (backwards ? siblings.length - 1 : 0) : at + (backwards ? -1 : 1);
  if (next < 0 || next >= siblings.length) return false;
  select([siblings[next].name]);
  return true;
}

// Ctrl+A: every control on the parent of the selection (on the form when none).
function selectAll() {
  const current = find(model.selection[0]);
  select(siblingsOf(current && 'children' in current ? current : null).map((n) => n.name));
}

const ARROWS = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };

// Ctrl (or Cmd) with a letter.
const COMMANDS = {
  a: selectAll,
  c: copy,
  x: cut,
  d: duplicate,
  z: () => edit({ op: 'undo' }),
  y: () => edit({ op: 'redo' }),
};

export function onKey(event, save) {
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;
  if (ctrl && key.toLowerCase() === 's') {
    event.preventDefault();
    return save();
  }
  if (event.defaultPrevented || event.target.closest('input, textarea, select')) return;
  if (ctrl) {
    const letter = key.toLowerCase() === 'z' && event.shiftKey ? 'y' : key.toLowerCase();
    if (!COMMANDS[letter] || event.altKey) return;
    event.preventDefault();
    return COMMANDS[letter]();
  }
  if (ARROWS[key]) {
    event.preventDefault();
    nudge(...ARROWS[key], event.shiftKey);
  } else if (key === 'Delete' || key === 'Backspace') {
    event.preventDefault();
    if (model.selection.length) edit({ op: 'delete', components: model.selection });
  } else if (key === 'Tab' && event.target.id === 'surface') {
    if (cycle(event.shiftKey)) event.preventDefault();
  } else if (key === 'Escape') {
    disarm();
    select([]);
  }
}
