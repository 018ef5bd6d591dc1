// Lays out an organisation CSV (id,parent,width,height in inches) with d3-flextree, each node
// widened by the spacing our engine keeps between boxes, and prints "<boxes> <median ms>":
// the warm-up runs (1 unless given), then the median of 5, timed around the layout call alone
// (the hierarchy is built before the clock starts).
// Usage: node flextree-run.js <file.csv> <hspace> <vspace> [warm-up runs]
'use strict';
const fs = require('fs');
const { flextree } = require('d3-flextree');

const [file, hspaceText, vspaceText, warmText] = process.argv.slice(2);
const warm = warmText === undefined ? 1 : Math.max(0, Math.floor(Number(warmText)));
const hspace = Number(hspaceText);
const vspace = Number(vspaceText);
const lines = fs.readFileSync(file, 'utf8').split('\n');
const byId = new Map();
let root = null;
for (const line of lines) {
  const fields = line.split(',');
  if (fields.length !== 4 || Number.isNaN(Number(fields[0]))) continue;
  const [id, parent, width, height] = fields.map(Number);
  const node = { size: [width + hspace, height + vspace], children: [] };
  byId.set(id, node);
  if (parent === -1) root = node;
  else byId.get(parent).children.push(node);
}
const times = [];
for (let run = 0; run < warm + 5; ++run) {
  const layout = flextree({});
  const tree = layout.hierarchy(root);
  const start = process.hrtime.bigint();
  layout(tree);
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (run >= warm) times.push(ms);
}
times.sort((a, b) => a - b);
console.log(`${byId.size} ${times[Math.floor(times.length / 2)].toFixed(3)}`);
