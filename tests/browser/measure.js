// Measures the sizes each engine gives form controls and text lines, the figures the
// engine tables of `webloom check` (webloom/design/WlEngineMetrics.cpp) are derived from.
//
//   node measure.js [--engines chromium,firefox,webkit] [--monospace FAMILY]
//
// Prints one JSON object per engine: each control as the page writes it, with the space
// it takes (margins included), its computed font, padding and border; and the line
// height of text in the page's faces at FONT SIZE 1 to 6. --monospace writes a fontconfig
// file that puts FAMILY first for monospace and runs the engines under it.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { openEngine, monospaceConfig, ENGINES } = require('./engines.js');

const controls = [];
for (const size of [0, 1, 5, 15, 20, 37])
  controls.push(`<INPUT TYPE="text" NAME="i" VALUE="" SIZE=${size} MAXLENGTH=15>`);
for (const [cols, rows] of [[20, 3], [0, 0], [37, 1], [50, 8], [1, 1], [7, 2]])
  controls.push(`<TEXTAREA NAME="a" ROWS=${rows} COLS=${cols}></TEXTAREA>`);
const optionSets = [[], ['Hello', 'a'], ['  abc   abc  '], ['velit labore', 'AVA magna'],
  ['WWWWWWWWWW'], ['iiiii'], ['lorem ipsum dolor']];
for (const lines of [1, 2, 3, 8])
  for (const set of optionSets)
    controls.push(`<SELECT NAME="s"${lines > 1 ? ` SIZE=${lines}` : ''}>` +
      set.map((o, i) => `<OPTION${i ? '' : ' SELECTED'} VALUE="${i}">${o}</OPTION>`).join('') + '</SELECT>');
for (const caption of ['OK', '', 'a  b', 'Submit', 'WWWW iiii'])
  controls.push(`<INPUT TYPE=SUBMIT VALUE="${caption}" BORDER=0>`);
controls.push('<INPUT TYPE=CHECKBOX NAME=c value="">', '<INPUT TYPE=RADIO NAME=r value="">');

const faces = ['ARIAL', 'Times New Roman', 'Courier New'];

function page() {
  let html = '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 3.2//EN"><HTML><BODY>';
  controls.forEach((c, i) => { html += `<TABLE CELLSPACING=0 CELLPADDING=0 BORDER=0><TR VALIGN="top"><TD id="c${i}">${c}</TD></TR></TABLE>`; });
  faces.forEach((face, f) => {
    for (let size = 1; size <= 6; ++size)
      html += `<TABLE CELLSPACING=0 CELLPADDING=0 BORDER=0><TR VALIGN="top"><TD id="t${f}_${size}"><FONT FACE="${face}" SIZE=${size}>Hello<br>World</FONT></TD></TR></TABLE>`;
  });
  return html + '</BODY></HTML>';
}

function measureInPage(count) {
  const result = { controls: [], lines: {} };
  for (let i = 0; i < count; ++i) {
    const node = document.getElementById(`c${i}`).firstElementChild;
    const s = getComputedStyle(node);
    const px = (v) => parseFloat(v) || 0;
    const r = node.getBoundingClientRect();
    result.controls.push({
      html: node.outerHTML.slice(0, 90),
      w: r.width + px(s.marginLeft) + px(s.marginRight),
      h: r.height + px(s.marginTop) + px(s.marginBottom),
      font: `${s.fontSize} ${s.fontFamily}`,
      padding: [s.paddingTop, s.paddingRight, s.paddingBottom, s.paddingLeft].map(px).join(' '),
      border: [s.borderTopWidth, s.borderRightWidth, s.borderBottomWidth, s.borderLeftWidth].map(px).join(' '),
      margin: [s.marginTop, s.marginRight, s.marginBottom, s.marginLeft].map(px).join(' '),
      lineHeight: s.lineHeight,
      client: [node.clientWidth, node.clientHeight],
    });
  }
  for (const cell of document.querySelectorAll('td[id^="t"]'))
    result.lines[cell.id] = cell.getBoundingClientRect().height / 2;
  return result;
}

async function main() {
  const args = process.argv.slice(2);
  let engines = ENGINES;
  let monospace = null;
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--engines' && i + 1 < args.length) engines = args[++i].split(',');
    else if (args[i] === '--monospace' && i + 1 < args.length) monospace = args[++i];
    else throw new Error(`unknown or incomplete option ${args[i]}`);
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'webloom-measure-'));
  try {
    const env = monospace ? { FONTCONFIG_FILE: monospaceConfig(work, monospace) } : {};
    const file = path.join(work, 'controls.html');
    fs.writeFileSync(file, page(), 'latin1');
    for (const name of engines) {
      const engine = await openEngine(name, { env });
      try {
        await engine.goto(`file://${file}`);
        const result = await engine.evaluate(measureInPage, controls.length);
        console.log(JSON.stringify({ engine: engine.version, monospace, ...result }));
      } finally {
        await engine.close();
      }
    }
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`measure: ${error.message}`);
  process.exit(2);
});
