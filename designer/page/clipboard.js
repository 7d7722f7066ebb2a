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

// Where pasted controls go: into the selected container, else beside the first selected
// control (on its parent), else onto the form.
function pasteParent() {
  const first = find(model.selection[0]);
  if (model.selection.length === 1 && first && first.container) return first;
  return (first && model.parents.get(first.name)) || model.state.form;
}

export function paste(text, at) {
  if (!text.trim()) return;
  const parent = pasteParent();
  const change = { op: 'paste', text, parent: isForm(parent) ? '' : parent.name };
  if (at) Object.assign(change, at);
  edit(change).then((answer) => answer && answer.names && select(answer.names));
}

// A copy of the selection beside it, one grid step (at least 8 pixels) down and right.
export async function duplicate() {
  const nodes = selectedControls();
  if (!nodes.length) return;
  const step = Math.max(8, grid());
  const text = await formText(nodes.map((n) => n.name)).catch((error) => showStatus(error.message, true));
  if (!text) return;
  const parent = model.parents.get(nodes[0].name);
  const at = {
    left: Math.min(...nodes.map((n) => n.left)) + step, top: Math.min(...nodes.map((n) => n.top)) + step,
  };
  edit({ op: 'paste', text, parent: isForm(parent) ? '' : parent.name, ...at })
    .then((answer) => answer && answer.names && select(answer.names));
}

// A paste anywhere but in a text field pastes form text onto the form.
export function onPaste(event) {
  if (event.target.closest('input, textarea, select, [contenteditable]')) return;
  event.preventDefault();
  paste(event.clipboardData.getData('text/plain'));
}

