// Align, distribute and size alike: the selected controls are placed in one edit (one
// step of undo), the first selected being the reference for aligning and sizing. The
// bounds are compared on the form, so controls on different parents line up too.
import { selectedControls } from './model.js';
import { edit, showStatus } from './server.js';

const right = (n) => n.x + n.width;
const bottom = (n) => n.y + n.height;

// Each way: the place on the form (x, y) and size each control gets.
const WAYS = {
  lefts: (ref) => (n) => ({ x: ref.x }),
  centres: (ref) => (n) => ({ x: Math.round(ref.x + ref.width / 2 - n.width / 2) }),
  rights: (ref) => (n) => ({ x: right(ref) - n.width }),
  tops: (ref) => (n) => ({ y: ref.y }),
  middles: (ref) => (n) => ({ y: Math.round(ref.y + ref.height / 2 - n.height / 2) }),
  bottoms: (ref) => (n) => ({ y: bottom(ref) - n.height }),
  sameWidth: (ref) => () => ({ width: ref.width }),
  sameHeight: (ref) => () => ({ height: ref.height }),
  spaceAcross: (ref, nodes) => spaced(nodes, 'x', 'width'),
  spaceDown: (ref, nodes) => spaced(nodes, 'y', 'height'),
};

// Equal gaps between the controls, in their order along the axis, the outermost two
// staying where they are.
function spaced(nodes, axis, size) {
  const sorted = [...nodes].sort((a, b) => a[axis] - b[axis]);
  const first = sorted[0];
  const last = sorted[sorted.length - 1];
  const used = sorted.reduce((sum, n) => sum + n[size], 0);
  const gap = (last[axis] + last[size] - first[axis] - used) / (sorted.length - 1);
  const at = new Map();
  let next = first[axis];
  for (const n of sorted) {
    at.set(n, Math.round(next));
    next += n[size] + gap;
  }
  return (n) => ({ [axis]: at.get(n) });
}

// The placements that arrange the nodes one way (only those that change).
export function arrangement(way, nodes) {
  const target = WAYS[way](nodes[0], nodes);
  return nodes.map((n) => {
    const t = { x: n.x, y: n.y, width: n.width, height: n.height, ...target(n) };
    return { name: n.name, left: n.left + t.x - n.x, top: n.top + t.y - n.y, width: t.width, height: t.height };
  }).filter((p, i) => p.left !== nodes[i].left || p.top !== nodes[i].top ||
    p.width !== nodes[i].width || p.height !== nodes[i].height);
}

export function arrange(way) {
  const nodes = selectedControls();
  const needed = way.startsWith('space') ? 3 : 2;
  if (nodes.length < needed) return showStatus(`Select at least ${needed} controls to arrange them`, true);
  const placements = arrangement(way, nodes);
  if (placements.length) edit({ op: 'place', placements });
}

