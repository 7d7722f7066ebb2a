// Talking to the designer's server: requests carry the run's token, edits run one after
// another in the order they were made, and every answer's state is handed to the model.
// Another tab's edits arrive through a long poll of /api/events.
import { model, applyChanges, setState } from './model.js';

const token = new URLSearchParams(location.search).get('token') || '';

export const tokenParam = () => encodeURIComponent(token);

// A refusal: the server's message and the HTTP status (409: the form changed meanwhile).
class Refused extends Error {
  constructor(message, status) {
    super(message);
    this.status = status;
  }
}

export async function request(method, path, body) {
  const response = await fetch(path, {
    method,
    headers: { 'X-WebLoom-Token': token, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json().catch(() => ({}));
  if (!response.ok) throw new Refused(answer.error || `${response.status} ${response.statusText}`, response.status);
  return answer;
}

export function showStatus(text, error = false) {
  const status = document.getElementById('status');
  status.textContent = text;
  status.classList.toggle('error', error);
}

// A success clears the error an earlier request left on the status line.
function clearError() {
  if (document.getElementById('status').classList.contains('error')) showStatus('');
}

let queue = Promise.resolve();

// Runs work after the requests before it; shows its failure instead of throwing. An edit
// refused because the form changed since this page last saw it reloads the form first.
export function enqueue(work) {
  queue = queue.then(work).catch(async (error) => {
    if (error.status === 409) {
      await refresh();
      showStatus(`Not applied: the form was changed elsewhere meanwhile (${error.message}); it is shown as it is now`, true);
    } else {
      showStatus(error.message, true);
    }
  });
  return queue;
}

// The components whose look an edit may change beyond their bounds (a property set, a
// new name, a new z-order), whose rectangles are then repainted; null when not known
// (undo, redo, restore: the whole form is repainted).
function namedBy(body) {
  switch (body.op) {
    case 'set': case 'rename': return [body.component];
    case 'front': case 'back': return body.components;
    case 'batch': {
      const named = body.edits.map(namedBy);
      return named.includes(null) ? null : named.flat();
    }
    case 'create': case 'delete': case 'place': case 'reparent': case 'move': case 'resize': case 'paste':
      return [];
    default: return null;
  }
}

// Sends one edit, made by change() when its turn comes (so that it is computed from the
// latest state); resolves with the answer, or undefined when refused. The edit carries
// the version the page has seen, so that one meant for an older form is refused (409)
// rather than applied to the wrong place, and asks for the changes alone.
export function edit(change) {
  let answer;
  return enqueue(async () => {
    const body = typeof change === 'function' ? change() : change;
    if (!body) return;
    answer = await request('POST', '/api/edit', { ...body, version: model.state.version, delta: true });
    clearError();
    applyChanges(answer, namedBy(body));
  }).then(() => answer);
}

export async function refresh() {
  setState(await request('GET', '/api/state'));
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// Follows the edits of every other page open on the form: the server answers the long
// poll with the changes once the form's version passes the one given (or after a while
// with none, or with the whole state when the changes are no longer kept).
export async function follow() {
  for (;;) {
    try {
      const answer = await request('GET', `/api/events?since=${model.state.version}`);
      if (answer.state || answer.version > model.state.version) applyChanges(answer);
    } catch (error) {
      if (error.status === 404) return; // a server without events
      await sleep(1000);
    }
  }
}
