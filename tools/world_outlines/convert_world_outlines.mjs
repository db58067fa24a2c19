// Converts the country outlines of world-atlas (countries-110m.json, TopoJSON, ISC licence)
// into the map view's compact outline file. Run once by hand; the build never runs npm:
//   npm install world-atlas@2.0.2   (in a scratch folder outside the repository)
//   node convert_world_outlines.mjs <scratch>/node_modules/world-atlas/countries-110m.json \
//        ../../lib/platform/assets/world_outlines.bin
//
// Output, little-endian: "VWO1", uint32 ring count, then per ring uint32 point count and that
// many (int16 longitude * 32767 / 180, int16 latitude * 32767 / 90) pairs. Rings of one
// country follow each other; holes are kept as rings and drawn with the odd-even rule.
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node convert_world_outlines.mjs countries-110m.json world_outlines.bin');
  process.exit(1);
}
const topology = JSON.parse(readFileSync(input, 'utf8'));
const [sx, sy] = topology.transform.scale;
const [tx, ty] = topology.transform.translate;

// Arcs are delta-encoded on a quantised grid.
const arcs = topology.arcs.map((arc) => {
  let x = 0, y = 0;
  return arc.map(([dx, dy]) => { x += dx; y += dy; return [x * sx + tx, y * sy + ty]; });
});
const arcPoints = (index) => (index >= 0 ? arcs[index] : arcs[~index].slice().reverse());

const rings = [];
const addRing = (indices) => {
  const points = [];
  for (const index of indices) {
    const part = arcPoints(index);
    points.push(...(points.length ? part.slice(1) : part));
  }
  if (points.length >= 4) rings.push(points);
};
for (const geometry of topology.objects.countries.geometries) {
  if (geometry.type === 'Polygon') geometry.arcs.forEach(addRing);
  else if (geometry.type === 'MultiPolygon') geometry.arcs.forEach((polygon) => polygon.forEach(addRing));
}

const clamp = (v) => Math.max(-32767, Math.min(32767, Math.round(v)));
const total = rings.reduce((n, ring) => n + 4 + ring.length * 4, 8);
const buffer = Buffer.alloc(total);
let at = buffer.write('VWO1', 0, 'latin1');
at = buffer.writeUInt32LE(rings.length, at);
for (const ring of rings) {
  at = buffer.writeUInt32LE(ring.length, at);
  for (const [lon, lat] of ring) {
    at = buffer.writeInt16LE(clamp((lon * 32767) / 180), at);
    at = buffer.writeInt16LE(clamp((lat * 32767) / 90), at);
  }
}
writeFileSync(output, buffer);
console.log(`${rings.length} rings, ${total} bytes`);
