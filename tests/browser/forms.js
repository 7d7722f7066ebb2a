// Seeded generator of stored forms for the browser test.
//
// Three kinds of form: "image" (nested coloured panels and images, slivers and children
// flush with borders), "text" (text elements of every font size, face and style, with
// long words, markup and AutoLineBreak off) and "control" (every form control and
// unstretched images, their rectangles near the size the browser gives them). Each form
// comes with the list of its elements, their designed rectangles on the page and how to
// find them in the rendered page.
'use strict';

const zlib = require('zlib');

// mulberry32: a small seeded generator, the same numbers on every machine.
function Random(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (lo, hi) => lo + Math.floor(next() * (hi - lo + 1));
  return { next, int, pick: (list) => list[int(0, list.length - 1)], chance: (p) => next() < p };
}

// A stored-form string: quotes doubled, bytes above 126 as #NNN between quoted parts.
function quote(text) {
  let out = '';
  let open = false;
  for (const ch of text) {
    const code = ch.charCodeAt(0);
    if (code < 32 || code > 126) {
      if (open) out += "'";
      open = false;
      out += '#' + code;
    } else {
      if (!open) out += "'";
      open = true;
      out += ch === "'" ? "''" : ch;
    }
  }
  return open ? out + "'" : out || "''";
}

function strings(lines) {
  return lines.length ? '(\n' + lines.map((l) => '  ' + quote(l)).join('\n') + ')' : '()';
}

// A component: its class, properties (name -> written value) and children.
function component(name, cls, props, children = []) {
  return { name, cls, props, children };
}

function write(node, indent = '') {
  let text = `${indent}object ${node.name}: ${node.cls}\n`;
  for (const [key, value] of Object.entries(node.props))
    text += `${indent}  ${key} = ${String(value).replace(/\n/g, '\n' + indent + '  ')}\n`;
  for (const child of node.children) text += write(child, indent + '  ');
  return text + `${indent}end\n`;
}

// Splits a container's w x h area into up to `count` disjoint rectangles by guillotine
// cuts. Elements stand at 1 or further from the container's top left corner (the
// designer moves them there), flush with the right and bottom borders at most.
function partition(random, w, h, count) {
  let pieces = [{ x: 1, y: 1, w: w - 1, h: h - 1 }];
  for (let tries = 0; pieces.length < count && tries < count * 8; ++tries) {
    pieces.sort((a, b) => b.w * b.h - a.w * a.h);
    const p = pieces[0];
    const vertical = p.w > p.h ? random.chance(0.75) : random.chance(0.25);
    const span = vertical ? p.w : p.h;
    if (span < 8) continue;
    const cut = random.int(Math.max(1, Math.floor(span * 0.2)), Math.floor(span * 0.8));
    const a = vertical ? { ...p, w: cut } : { ...p, h: cut };
    const b = vertical ? { ...p, x: p.x + cut, w: p.w - cut } : { ...p, y: p.y + cut, h: p.h - cut };
    pieces = [a, b, ...pieces.slice(1)];
  }
  return pieces;
}

// A rectangle inside piece: margins of 0 (flush) to a few pixels, at least 1 x 1.
function inset(random, piece, slack = 6) {
  const m = () => (random.chance(0.35) ? 0 : random.int(0, slack));
  const left = Math.min(m(), piece.w - 1);
  const top = Math.min(m(), piece.h - 1);
  const right = Math.min(m(), piece.w - 1 - left);
  const bottom = Math.min(m(), piece.h - 1 - top);
  return { x: piece.x + left, y: piece.y + top, w: piece.w - left - right, h: piece.h - top - bottom };
}

const kWords = ('lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor ' +
  'incididunt ut labore et dolore magna aliqua enim ad minim veniam quis nostrud ' +
  'exercitation ullamco laboris nisi aliquip ex ea commodo consequat duis aute irure in ' +
  'reprehenderit voluptate velit esse cillum fugiat nulla pariatur excepteur sint occaecat ' +
  'cupidatat non proident sunt culpa qui officia deserunt mollit anim id est laborum ' +
  'WebLoom Page Table Cell Wide Window AVA To Wa caf\u00e9 na\u00efve \u00fcber r\u00e9sum\u00e9').split(' ');
const kLongWords = ['internationalization', 'Supercalifragilistic', 'WWWWWWWWWWWW',
  'http://example.invalid/a/very/long/address', 'antidisestablishmentarianism'];
const kFaces = ['ARIAL', 'Times New Roman', 'Courier New'];

function words(random, count) {
  const out = [];
  for (let i = 0; i < count; ++i)
    out.push(random.chance(0.015) ? random.pick(kLongWords) : random.pick(kWords));
  return out;
}

function textLine(random) {
  const list = words(random, random.int(1, 9));
  if (random.chance(0.1)) {
    const i = random.int(0, list.length - 1);
    list[i] = random.pick(['<B>', '<I>']) + list[i] + random.pick(['</B>', '</I>']);
  }
  if (random.chance(0.05)) list.push('&amp;', random.pick(kWords));
  return list.join(random.chance(0.05) ? '  ' : ' ');
}

// A minimal PNG of one colour: the size is what the browser reads.
function png(width, height) {
  const crcTable = [];
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crcTable.push(c >>> 0);
  }
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; // bit depth
  ihdr[9] = 0; // grey
  const raw = Buffer.alloc((width + 1) * height, 0x80);
  for (let y = 0; y < height; ++y) raw[y * (width + 1)] = 0;
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// One form: { text (stored form), elements, images (file name -> bytes), kind }.
// Element: { name, kind, find: {by, value}, x, y, w, h } with x, y on the page's table.
function makeForm(seed, kind) {
  const random = Random(seed);
  const elements = [];
  const images = {};
  let serial = 0;
  const name = (prefix) => `${prefix}${++serial}`;
  const colour = () => serial * 2 + 1; // unique, never black or white
  const hex = (c) => [c & 255, (c >> 8) & 255, (c >> 16) & 255]
    .map((v) => v.toString(16).toUpperCase().padStart(2, '0')).join('');
  const rect = (r) => ({ Left: r.x, Top: r.y, Width: r.w, Height: r.h });
  const imageFile = (w, h) => {
    const file = `img${w}x${h}.png`;
    if (!images[file]) images[file] = png(w, h);
    return file;
  };

  function image(r, ox, oy) {
    const n = name('Img');
    const stretch = random.chance(0.5);
    elements.push({ name: n, kind: 'image', find: { by: 'id', value: n }, x: ox + r.x, y: oy + r.y, w: r.w, h: r.h });
    return component(n, 'TWlImage', {
      ...rect(r), 'HTMLInside.Strings': strings([`ID="${n}"`]),
      ImagePath: quote(stretch ? imageFile(3, 2) : imageFile(r.w, r.h)),
      Stretch: stretch ? 'True' : 'False',
    });
  }

  function panel(r, ox, oy, depth) {
    const n = name('Panel');
    const c = colour();
    elements.push({ name: n, kind: 'panel', find: { by: 'bgcolor', value: hex(c) }, x: ox + r.x, y: oy + r.y, w: r.w, h: r.h });
    const children = fill(r.w, r.h, ox + r.x, oy + r.y, depth + 1, random.int(1, 6));
    return component(n, 'TWlPanel', { ...rect(r), BackGroundColor: c }, children);
  }

  function fill(w, h, ox, oy, depth, count) {
    return partition(random, w, h, count).map((piece) => {
      const r = inset(random, piece, 4);
      if (depth < 2 && r.w > 12 && r.h > 12 && random.chance(0.3)) return panel(r, ox, oy, depth);
      return image(r, ox, oy);
    });
  }

  // Line heights of FONT SIZE 1 to 6 in the three faces: a text made exactly some lines
  // high shows a prediction that is one line off.
  const kLineHeights = [11, 15, 18, 21, 28, 37];

  function text(r, ox, oy) {
    const n = name('Text');
    const size = random.int(1, 6);
    if (random.chance(0.35)) r.h = Math.max(1, Math.min(r.h, random.int(1, 8) * kLineHeights[size - 1]));
    const c = colour();
    const lines = [];
    const count = random.int(1, 4);
    for (let i = 0; i < count; ++i) lines.push(random.chance(0.06) ? '' : textLine(random));
    elements.push({ name: n, kind: 'text', find: { by: 'color', value: hex(c) }, x: ox + r.x, y: oy + r.y, w: r.w, h: r.h });
    return component(n, 'TWlText', {
      ...rect(r), 'Font.PrimaryFont': quote(random.pick(kFaces)), 'Font.Size': size,
      'Font.Color': c, 'Font.Bold': random.chance(0.2) ? 'True' : 'False',
      'Font.Italic': random.chance(0.15) ? 'True' : 'False',
      AutoLineBreak: random.chance(0.8) ? 'True' : 'False', 'Text.Strings': strings(lines),
    });
  }

  // Near the size the browser gives: below, at or above it, so both sides are covered.
  const near = (size) => Math.max(1, Math.round(size * (0.75 + random.next() * 0.5)));
  const options = () => {
    const list = [];
    const count = random.int(0, 5);
    for (let i = 0; i < count; ++i) list.push(`${i}=${words(random, random.int(1, 3)).join(' ')}`);
    return list;
  };

  function control(piece, ox, oy) {
    const n = name('Ctl');
    const id = { 'HTMLInside.Strings': strings([`ID="${n}"`]) };
    const at = (w, h) => {
      const r = { x: piece.x + random.int(0, 3), y: piece.y + random.int(0, 3), w, h };
      r.w = Math.max(1, Math.min(r.w, piece.x + piece.w - r.x));
      r.h = Math.max(1, Math.min(r.h, piece.y + piece.h - r.y));
      return r;
    };
    const kindOf = random.pick(['input', 'area', 'drop', 'list', 'submit', 'check', 'radio', 'picture']);
    let r;
    let node;
    let find = { by: 'id', value: n };
    if (kindOf === 'input') {
      const size = random.int(0, 30);
      r = at(near(8 * (size || 20) + 17), near(21));
      node = component(n, 'TWlTextInputField', { ...rect(r), ...id, FieldName: quote(n), Size: size });
    } else if (kindOf === 'area') {
      const cols = random.int(-1, 40);
      const rows = random.int(-1, 8);
      r = at(near(8 * (cols > 0 ? cols : 20) + 22), near(15 * (rows > 0 ? rows : 2) + 6));
      node = component(n, 'TWlTextArea', { ...rect(r), ...id, FieldName: quote(n), Columns: cols, Rows: rows });
    } else if (kindOf === 'drop' || kindOf === 'list') {
      const opts = options();
      const longest = Math.max(0, ...opts.map((o) => o.length - 2));
      const size = random.int(0, 6);
      const lines = kindOf === 'list' ? size : 1;
      r = at(near(7 * longest + (lines > 1 ? 6 : 22)), near(lines > 1 ? 17 * lines + 2 : 19));
      find = { by: 'name', value: n };
      node = kindOf === 'list'
        ? component(n, 'TWlListBox', { ...rect(r), FieldName: quote(n), 'OptionValues.Strings': strings(opts), ListSize: size })
        : component(n, 'TWlDropDownlist', { ...rect(r), FieldName: quote(n), 'OptionValues.Strings': strings(opts) });
    } else if (kindOf === 'submit') {
      const caption = words(random, random.int(0, 3)).join(' ');
      r = at(near(7 * caption.length + 16), near(21));
      node = component(n, 'TWlSubmitButton', { ...rect(r), ...id, value: quote(caption) });
    } else if (kindOf === 'check' || kindOf === 'radio') {
      r = at(near(kindOf === 'check' ? 20 : 21), near(kindOf === 'check' ? 19 : 16));
      node = component(n, kindOf === 'check' ? 'TWlCheckBox' : 'TWlRadioButton',
        { ...rect(r), ...id, FieldName: quote(n) });
    } else {
      const w = random.int(4, 120);
      const h = random.int(4, 90);
      r = at(near(w), near(h));
      node = component(n, 'TWlImage', { ...rect(r), ...id, ImagePath: quote(imageFile(w, h)) });
    }
    elements.push({ name: n, kind: kindOf, find, x: ox + r.x, y: oy + r.y, w: r.w, h: r.h });
    return node;
  }

  const width = random.int(500, 900);
  const height = random.int(300, 700);
  let children;
  if (kind === 'image') {
    children = fill(width, height, 0, 0, 0, random.int(5, 24));
  } else if (kind === 'text') {
    children = partition(random, width, height, random.int(4, 14))
      .map((piece) => text(inset(random, piece, 8), 0, 0));
  } else {
    children = partition(random, width, height, random.int(4, 12))
      .filter((piece) => piece.w > 30 && piece.h > 24)
      .map((piece) => control(piece, 0, 0));
  }
  const page = component('Page1', 'TWlPage', { Width: width, Height: height, BackGroundColor: 'clWhite' }, children);
  return { kind, text: write(component('Form1', 'TForm', {}, [page])), elements, images };
}

module.exports = { makeForm, Random, partition };
