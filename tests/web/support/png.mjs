// A reader of the PNG files that the card writes (palette colour, 1 to 8 bits
// a pixel, unfiltered rows), in the tests' own code: what a picture shows, as
// red, green, blue and alpha for each pixel, whatever its compression.
import { inflateSync } from 'node:zlib';

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function chunks(file) {
  if (!file.subarray(0, 8).equals(signature)) throw new Error('not a PNG file');
  const found = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    found.push({ type: file.toString('latin1', at + 4, at + 8), data: file.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return found;
}

// { width, height, rgba } of a PNG file given as bytes.
export function decodePng(bytes) {
  const file = Buffer.from(bytes);
  const all = chunks(file);
  const header = all.find((chunk) => chunk.type === 'IHDR').data;
  const width = header.readUInt32BE(0);
  const height = header.readUInt32BE(4);
  const depth = header[8];
  if (header[9] !== 3) throw new Error(`colour type ${header[9]}: only palette pictures are read`);
  const palette = all.find((chunk) => chunk.type === 'PLTE').data;
  const alphas = all.find((chunk) => chunk.type === 'tRNS')?.data ?? Buffer.alloc(0);
  const rows = inflateSync(Buffer.concat(all.filter((chunk) => chunk.type === 'IDAT').map((chunk) => chunk.data)));
  const rowBytes = 1 + Math.ceil((width * depth) / 8);
  if (rows.length !== rowBytes * height) throw new Error(`${rows.length} bytes of rows for ${width}x${height}`);
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = rows.subarray(y * rowBytes, (y + 1) * rowBytes);
    if (row[0] !== 0) throw new Error(`row ${y} has filter ${row[0]}: only unfiltered rows are read`);
    for (let x = 0; x < width; ++x) {
      const bit = x * depth;
      const index = (row[1 + (bit >> 3)] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      const at = (y * width + x) * 4;
      rgba.set(palette.subarray(index * 3, index * 3 + 3), at);
      rgba[at + 3] = index < alphas.length ? alphas[index] : 255;
    }
  }
  return { width, height, rgba };
}
