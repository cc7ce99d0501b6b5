// The page's icon, drawn here from circles and rounded squares: a ring of round bullets about to
// be cancelled around the point item they turn into. Writes it on a rounded square as SVG (the
// tab's icon, and the home screen's at any size) and as a PNG of 192 pixels, a phone launcher's
// own size, for systems that take no SVG; and, maskable, as SVG and PNG whose background fills
// the square and whose drawing stays in the middle 80 %, which every launcher's mask leaves
// whole. PNGs of 512 pixels would weigh more than the rest of the page but the program. The same
// input gives the same bytes.
//
//   node icon.mjs OUTPUT_FOLDER
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

// Colours as [red, green, blue].
const night = [0x1f, 0x2b, 0x5e];
const bullet_rim = [0xff, 0x4f, 0x86];
const white = [0xff, 0xff, 0xff];
const item_blue = [0x3b, 0x82, 0xf6];

// The drawing on a square of side 1, back to front. A shape is a rounded square (its corner
// radius r; r = half its side makes a circle) centred at x, y.
function shapes({ full_bleed }) {
  const list = [{ x: 0.5, y: 0.5, side: 1, r: full_bleed ? 0 : 0.19, colour: night }];
  const bullets = 12;
  for (let i = 0; i < bullets; ++i) {
    const angle = (2 * Math.PI * i) / bullets;
    const x = 0.5 + 0.29 * Math.sin(angle);
    const y = 0.5 - 0.29 * Math.cos(angle);
    list.push({ x, y, side: 0.11, r: 0.055, colour: bullet_rim });
    list.push({ x, y, side: 0.06, r: 0.03, colour: white });
  }
  list.push({ x: 0.5, y: 0.5, side: 0.2, r: 0.035, colour: white });
  list.push({ x: 0.5, y: 0.5, side: 0.15, r: 0.02, colour: item_blue });
  return list;
}

const hex = (colour) => "#" + colour.map((c) => c.toString(16).padStart(2, "0")).join("");
const number = (value) => String(Math.round(value * 1e4) / 1e2);

function svg(list) {
  const body = list.map(({ x, y, side, r, colour }) => {
    const at = `x="${number(x - side / 2)}" y="${number(y - side / 2)}"`;
    return `<rect ${at} width="${number(side)}" height="${number(side)}" rx="${number(r)}" fill="${hex(colour)}"/>`;
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">${body.join("")}</svg>\n`;
}

// How much of the point (px, py) a shape covers: 1 inside, 0 outside.
function inside({ x, y, side, r }, px, py) {
  const dx = Math.max(Math.abs(px - x) - (side / 2 - r), 0);
  const dy = Math.max(Math.abs(py - y) - (side / 2 - r), 0);
  return Math.abs(px - x) <= side / 2 && Math.abs(py - y) <= side / 2 && dx * dx + dy * dy <= r * r;
}

// Paints the shapes on size x size pixels, each the mean of samples x samples points; returns
// RGBA rows.
function raster(list, size, samples) {
  const pixels = Buffer.alloc(size * size * 4);
  for (let row = 0; row < size; ++row) {
    for (let column = 0; column < size; ++column) {
      const sum = [0, 0, 0, 0];
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const px = (column + (sx + 0.5) / samples) / size;
          const py = (row + (sy + 0.5) / samples) / size;
          let colour = null;
          for (const shape of list) if (inside(shape, px, py)) colour = shape.colour;
          if (colour === null) continue;
          for (let c = 0; c < 3; ++c) sum[c] += colour[c];
          sum[3] += 255;
        }
      }
      const at = (row * size + column) * 4;
      const covered = sum[3] / 255;
      for (let c = 0; c < 3; ++c) pixels[at + c] = covered ? Math.round(sum[c] / covered) : 0;
      pixels[at + 3] = Math.round(sum[3] / (samples * samples));
    }
  }
  return pixels;
}

const crc_table = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crc_table[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// A PNG of RGBA pixels, as a palette of their colours (they are few: the shapes' own and the
// blends at their edges), each row unfiltered, which suits a palette best.
function png(rgba, size) {
  const palette = new Map();
  const rows = Buffer.alloc(size * (size + 1));
  for (let i = 0; i < size * size; ++i) {
    const key = rgba.readUInt32BE(4 * i);
    if (!palette.has(key)) palette.set(key, palette.size);
    rows[Math.floor(i / size) + 1 + i] = palette.get(key); // after the row's filter byte, 0
  }
  if (palette.size > 256) throw new Error(`${palette.size} colours: too many for a palette`);
  const colours = Buffer.alloc(3 * palette.size);
  const alphas = Buffer.alloc(palette.size);
  for (const [key, index] of palette) {
    colours.writeUIntBE(key >>> 8, 3 * index, 3);
    alphas[index] = key & 0xff;
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per index
  header[9] = 3; // indexed colour
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([
    signature,
    chunk("IHDR", header),
    chunk("PLTE", colours),
    chunk("tRNS", alphas),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const folder = process.argv[2];
if (!folder) throw new Error("usage: node icon.mjs OUTPUT_FOLDER");
const rounded = shapes({ full_bleed: false });
const maskable = shapes({ full_bleed: true });
writeFileSync(join(folder, "icon.svg"), svg(rounded));
writeFileSync(join(folder, "icon-maskable.svg"), svg(maskable));
writeFileSync(join(folder, "icon-192.png"), png(raster(rounded, 192, 2), 192));
writeFileSync(join(folder, "icon-maskable-192.png"), png(raster(maskable, 192, 2), 192));
