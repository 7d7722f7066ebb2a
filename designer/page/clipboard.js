// Copy, cut, paste and duplicate through the system clipboard, which holds the selection
// as form text (the server writes it from the selected components and their children), so
// it pastes into a text editor or another designer and back. Pasted names are made
// unique by the server; the pasted components become the selection.
import { model, find, isForm, select, selectedControls } from './model.js';
import { edit, request, showStatus } from './server.js';
import { grid } from './surface.js';

// The selection's form text, from the server.
async function formText(names) {
  return (await request('POST', '/api/copy', { components: names })).text;
}

// Writes the text the promise gives to the clipboard, inside the key press that asked for
// it (the clipboard takes a pending item, so the press still counts as the user's).
function writeClipboard(text) {
  if (window.ClipboardItem && navigator.clipboard.write) {
    const blob = text.then((t) => new Blob([t], { type: 'text/plain' }));
    return navigator.clipboard.write([new ClipboardItem({ 'text/plain': blob })]);
  }
  return text.then((t) => navigator.clipboard.writeText(t));
}

function copyable() {
  return model.selection.filter((name) => !isForm(find(name)));
}

export async function copy() {
  const names = copyable();
  if (!names.length) return false;
  try {
    await writeClipboard(formText(names));
    showStatus(`Copied ${names.join(', ')}`);
    return true;
  } catch (error) {
    showStatus(`Not copied: ${error.message}`, true);
    return false;
  }
}

export async function cut() {
  const names = copyable();
  if (await copy()) edit({ op: 'delete', components: names });
}

// Where pasted controls go: into the selected container (where the text places them),
// else beside the selected controls, one step down and right of them, on their parent;
// with nothing selected, onto the form.
function pasteTarget() {
  const nodes = selectedControls();
  const first = nodes[0];
  if (nodes.length === 1 && first.container) return { parent: first };
  if (!first) return { parent: model.state.form };
  return { parent: model.parents.get(first.name), at: besides(nodes) };
}

// One grid step (at least 8 pixels) down and right of the nodes' top-left corner.
function besides(nodes) {
  const step = Math.max(8, grid());
  return {
    left: Math.min(...nodes.map((n) => n.left)) + step, top: Math.min(...nodes.map((n) => n.top)) + step,
  };
}

function pasteInto(text, parent, at) {
  const change = { op: 'paste', text, parent: isForm(parent) ? '' : parent.name, ...at };
  edit(change).then((answer) => answer && answer.names && select(answer.names));
}

export function paste(text) {
  if (!text.trim()) return;
  const { parent, at } = pasteTarget();
  pasteInto(text, parent, at);
}

// A copy of the selection beside it, on the same parent.
export async function duplicate() {
  const nodes = selectedControls();
  if (!nodes.length) return;
  const text = await formText(nodes.map((n) => n.name)).catch((error) => showStatus(error.message, true));
  if (text) pasteInto(text, model.parents.get(nodes[0].name), besides(nodes));
}

// A paste anywhere but in a text field pastes form text onto the form.
export function onPaste(event) {
  if (event.target.closest('input, textarea, select, [contenteditable]')) return;
  event.preventDefault();
  paste(event.clipboardData.getData('text/plain'));
}

