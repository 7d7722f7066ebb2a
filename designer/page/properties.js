// The property panel: the published properties of the selected components (the form when
// nothing is selected; with several, the properties they all have, a value shown where
// they agree), each with an editor of its kind. After an edit the rows are updated in
// place: a row whose value did not change is kept as it is, and the field being typed in
// keeps its text, focus and caret, so no keystroke is lost while answers arrive.
import { model, select, addView } from './model.js';
import { edit, enqueue, request } from './server.js';

const $ = (id) => document.getElementById(id);

const COLORS = ['clBlack', 'clMaroon', 'clGreen', 'clOlive', 'clNavy', 'clPurple', 'clTeal',
  'clGray', 'clSilver', 'clRed', 'clLime', 'clYellow', 'clBlue', 'clFuchsia', 'clAqua', 'clWhite',
  'clNone'];
const COLOR_RGB = ['#000000', '#800000', '#008000', '#808000', '#000080', '#800080', '#008080',
  '#808080', '#c0c0c0', '#ff0000', '#00ff00', '#ffff00', '#0000ff', '#ff00ff', '#00ffff',
  '#ffffff', '#ffffff'];

// The font faces offered beside free typing (colours offer the colour names): datalist
// id by property.
const LISTS = { 'Font.PrimaryFont': 'fonts', 'Font.SecondaryFonts': 'fonts' };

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

function datalist(id, values) {
  const list = document.createElement('datalist');
  list.id = id;
  list.replaceChildren(...values.map((value) => {
    const option = document.createElement('option');
    option.value = value;
    return option;
  }));
  document.body.appendChild(list);
}

// ---- fields -------------------------------------------------------------------------

// A field remembers the value it was given: it is dirty while the user's text differs.
function shown(field, value) {
  field.dataset.shown = value;
  if (field.type === 'checkbox') field.checked = value === 'true';
  else field.value = value;
}

function dirty(field) {
  const now = field.type === 'checkbox' ? String(field.checked) : field.value;
  return now !== field.dataset.shown;
}

// A text field sends its value on Enter or when left, once per change.
function textInput(value, commit) {
  const input = document.createElement('input');
  input.type = 'text';
  shown(input, value);
  const send = () => {
    if (!dirty(input)) return;
    input.dataset.shown = input.value;
    commit(input.value);
  };
  input.addEventListener('change', send);
  input.addEventListener('keydown', (e) => e.key === 'Enter' && send());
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
  shown(select, value);
  select.addEventListener('change', () => {
    select.dataset.shown = select.value;
    commit(select.value);
  });
  return select;
}

// The editor of one property, by kind; commit sends the value as the server takes it.
// A null value is one the selected components do not share.
function editor(property, commit, label) {
  const mixed = property.value === null && property.kind !== 'component';
  let element;
  switch (property.kind) {
    case 'boolean':
      element = document.createElement('input');
      element.type = 'checkbox';
      shown(element, String(property.value === true));
      element.indeterminate = mixed;
      element.addEventListener('change', () => {
        element.dataset.shown = String(element.checked);
        commit(element.checked);
      });
      break;
    case 'enumeration':
      element = selectInput([...(mixed ? [['', '']] : []), ...property.names.map((n) => [n, n])],
        mixed ? '' : property.value, commit);
      break;
    case 'component':
      element = selectInput([['(none)', ''], ...property.choices.map((n) => [n, n])],
        property.value || '', (value) => commit(value || null));
      break;
    case 'color': {
      const box = document.createElement('span');
      box.className = 'color';
      const swatch = document.createElement('input');
      swatch.type = 'color';
      swatch.value = cssColor(property.value);
      swatch.setAttribute('aria-label', `${label}: colour picker`);
      swatch.addEventListener('change', () => commit(storedColor(swatch.value)));
      element = textInput(mixed ? '' : String(property.value), commit);
      box.append(swatch, element);
      finish(element, property, label);
      return box;
    }
    case 'strings':
      element = document.createElement('textarea');
      shown(element, mixed ? '' : property.value.join('\n'));
      element.addEventListener('change', () => {
        element.dataset.shown = element.value;
        commit(element.value === '' ? [] : element.value.split('\n'));
      });
      break;
    case 'collection':
      element = collectionEditor(property, commit, label);
      element.setAttribute('role', 'group');
      element.setAttribute('aria-label', label);
      element.dataset.prop = property.name;
      return element;
    default: // integers and strings: typed as text, judged by the server
      element = textInput(mixed ? '' : String(property.value), commit);
  }
  finish(element, property, label);
  return element;
}

// Names the field for its label and for finding it again after an update.
function finish(element, property, label) {
  element.dataset.prop = property.name;
  element.id = `prop-${property.name}`;
  if (property.value === null && element.type === 'text') element.placeholder = '(differs)';
  const list = LISTS[property.name] || (property.kind === 'color' ? 'colors' : null);
  if (list) element.setAttribute('list', list);
  if (label !== property.name) element.setAttribute('aria-label', label);
}

// A collection's items, each with the editors of its properties, and Add / Remove.
function collectionEditor(property, commit, label) {
  const box = document.createElement('div');
  const items = (property.value || []).map((item) => ({ ...item }));
  items.forEach((item, index) => {
    const itemBox = document.createElement('div');
    itemBox.className = 'item';
    for (const itemProp of property.itemProps) {
      const itemLabel = `${label} ${index + 1}: ${itemProp.name}`;
      const caption = document.createElement('div');
      caption.textContent = itemProp.name;
      caption.setAttribute('aria-hidden', 'true');
      const field = editor({ ...itemProp, value: item[itemProp.name] }, (value) => {
        item[itemProp.name] = value;
        commit(items);
      }, itemLabel);
      field.removeAttribute('id');
      itemBox.append(caption, field);
    }
    const remove = document.createElement('button');
    remove.type = 'button';
    remove.textContent = 'Remove';
    remove.setAttribute('aria-label', `Remove ${label} ${index + 1}`);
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

// ---- rows ---------------------------------------------------------------------------

function row(key, label, content) {
  const tr = document.createElement('tr');
  tr.dataset.key = key;
  const th = document.createElement('th');
  th.scope = 'row';
  const caption = document.createElement('label');
  caption.textContent = label;
  const field = content.matches('[id^="prop-"]') ? content : content.querySelector('[id^="prop-"]');
  if (field) caption.htmlFor = field.id;
  th.appendChild(caption);
  const td = document.createElement('td');
  td.appendChild(content);
  tr.append(th, td);
  return tr;
}

// The components' properties they all have (same name and kind), each with the value
// they share, or null where they differ.
function shared(answers) {
  const [first, ...rest] = answers;
  return first.properties.flatMap((property) => {
    const others = rest.map((a) => a.properties.find((p) => p.name === property.name && p.kind === property.kind));
    if (others.some((p) => !p)) return [];
    const same = others.every((p) => JSON.stringify(p.value) === JSON.stringify(property.value));
    return [{ ...property, value: same ? property.value : null }];
  });
}

// Sets one property of every component shown, several in one edit (one undo step).
function setProperty(names, property, value) {
  const sets = names.map((component) => ({ op: 'set', component, property, value }));
  edit(sets.length === 1 ? sets[0] : { op: 'batch', edits: sets }).then((answer) => {
    if (!answer) scheduleProperties(property); // refused: show the value the form kept
  });
}

function nameEditor(name) {
  const input = textInput(name, (value) => {
    const wasSelected = model.selection.includes(name);
    edit({ op: 'rename', component: name, name: value }).then((answer) => {
      if (answer && wasSelected) select([value]);
      if (!answer) scheduleProperties('Name');
    });
  });
  input.dataset.prop = 'Name';
  input.id = 'prop-Name';
  return input;
}

// ---- updating -----------------------------------------------------------------------

// Puts the new rows in place of the old. When the same components show the same
// properties, a row whose value is unchanged stays, and the focused field is updated in
// place unless the user has typed in it (or reset names it: a refused value goes back).
// A row of several fields (a collection's items) is replaced, and the focus goes to the
// field at the same place in the new row.
function update(table, target, rows, reset) {
  const old = [...table.rows];
  const sameRows = table.dataset.target === target && old.length === rows.length &&
    old.every((tr, i) => tr.dataset.key === rows[i].dataset.key);
  table.dataset.target = target;
  if (!sameRows) return table.replaceChildren(...rows);
  rows.forEach((tr, i) => {
    if (old[i].dataset.value === tr.dataset.value && tr.dataset.key !== reset) return;
    const focused = old[i].contains(document.activeElement) ? document.activeElement : null;
    const fields = (row) => [...row.querySelectorAll('input, select, textarea, button')];
    const single = fields(tr).filter((f) => 'shown' in f.dataset).length === 1;
    if (!focused || !single || !('shown' in focused.dataset)) {
      const at = focused ? fields(old[i]).indexOf(focused) : -1;
      old[i].replaceWith(tr);
      if (at >= 0) fields(tr)[Math.min(at, fields(tr).length - 1)]?.focus();
      return;
    }
    const fresh = tr.querySelector(`[data-prop="${CSS.escape(focused.dataset.prop || '')}"]`);
    if (fresh && (!dirty(focused) || tr.dataset.key === reset)) {
      shown(focused, fresh.dataset.shown);
      old[i].dataset.value = tr.dataset.value;
    }
  });
}

function shownNames() {
  return model.selection.length ? model.selection : [model.state.form.name];
}

async function showProperties(reset) {
  const names = shownNames();
  const answers = await Promise.all(names.map((name) =>
    request('GET', `/api/properties?component=${encodeURIComponent(name)}`)));
  const one = answers.length === 1;
  $('propertytitle').textContent =
    one ? `${answers[0].name}: ${answers[0].class}` : `${names.length} components selected`;
  const commitTo = one ? [answers[0].name] : names;
  const rows = one ? [row('Name', 'Name', nameEditor(answers[0].name))] : [];
  for (const property of shared(answers)) {
    const tr = row(property.name, property.name,
      editor(property, (value) => setProperty(commitTo, property.name, value), property.name));
    tr.dataset.value = JSON.stringify(property);
    rows.push(tr);
  }
  if (one) rows[0].dataset.value = answers[0].name;
  update($('properties'), commitTo.join('\n'), rows, reset);
}

// Shows the properties once the requests before it are answered; one that waits serves
// all the changes made meanwhile.
let waiting = null;
export function scheduleProperties(reset) {
  if (waiting) {
    waiting.reset = waiting.reset || reset;
    return;
  }
  const next = waiting = { reset };
  enqueue(() => {
    waiting = null;
    return showProperties(next.reset);
  });
}

export function startPropertyPanel(fonts) {
  datalist('colors', COLORS);
  datalist('fonts', fonts);
  addView(() => scheduleProperties());
}
