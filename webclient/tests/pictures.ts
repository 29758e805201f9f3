// Readers of the picture formats the client ships, enough to check their sizes and that
// each one decodes: PNG (chunks, checksums, inflated rows), GIF (header, palette, LZW data)
// and ICO (directory and bitmaps).
import { crc32, inflateSync } from 'node:zlib';

export interface PictureSize {
  readonly width: number;
  readonly height: number;
}

const pngSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

/** Reads a PNG whole; throws unless every chunk checks out and the rows inflate to their size. */
export function readPng(data: Buffer): PictureSize {
  if (!data.subarray(0, 8).equals(pngSignature)) throw new Error('not a PNG');
  let offset = 8;
  let size: PictureSize | undefined;
  let bytesPerPixel = 0;
  const idat: Buffer[] = [];
  let ended = false;
  while (offset + 12 <= data.length) {
    const length = data.readUInt32BE(offset);
    if (offset + 12 + length > data.length) break;
    const type = data.toString('ascii', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    const crc = data.readUInt32BE(offset + 8 + length);
    if (crc32(data.subarray(offset + 4, offset + 8 + length)) !== crc) throw new Error(`bad CRC in ${type}`);
    if (type === 'IHDR') {
      size = { width: body.readUInt32BE(0), height: body.readUInt32BE(4) };
      const channels: Record<number, number> = { 0: 1, 2: 3, 3: 1, 4: 2, 6: 4 };
      if (body[8] !== 8) throw new Error('only 8-bit PNGs are expected');
      bytesPerPixel = channels[body[9] as number] ?? 0;
    } else if (type === 'IDAT') {
      idat.push(body);
    } else if (type === 'IEND') {
      ended = true;
    }
    offset += 12 + length;
  }
  if (!size || !ended || offset !== data.length) throw new Error('truncated PNG');
  const rows = inflateSync(Buffer.concat(idat));
  if (rows.length !== size.height * (1 + size.width * bytesPerPixel)) throw new Error('PNG rows of the wrong size');
  return size;
}

/** Reads a single-frame GIF whole; throws unless its LZW data decodes to one index per pixel. */
export function readGif(data: Buffer): PictureSize {
  const byteAt = (at: number): number => {
    const value = data[at];
    if (value === undefined) throw new Error('truncated GIF');
    return value;
  };
  const head = data.toString('ascii', 0, 6);
  if (head !== 'GIF89a' && head !== 'GIF87a') throw new Error('not a GIF');
  const size = { width: data.readUInt16LE(6), height: data.readUInt16LE(8) };
  const packed = data[10] as number;
  let offset = 13 + (packed & 0x80 ? 3 << ((packed & 7) + 1) : 0);
  const skipBlocks = () => {
    while (byteAt(offset) !== 0) offset += 1 + byteAt(offset);
    offset += 1;
  };
  for (;;) {
    const marker = byteAt(offset);
    if (marker === 0x21) {
      offset += 2;
      skipBlocks();
    } else if (marker === 0x2c) {
      const width = data.readUInt16LE(offset + 5);
      const height = data.readUInt16LE(offset + 7);
      if (width !== size.width || height !== size.height) throw new Error('GIF frame differs from its screen');
      const local = data[offset + 9] as number;
      offset += 10 + (local & 0x80 ? 3 << ((local & 7) + 1) : 0);
      const minCodeSize = data[offset] as number;
      offset += 1;
      const start = offset;
      skipBlocks();
      const blocks: Buffer[] = [];
      for (let at = start; byteAt(at) !== 0; at += 1 + byteAt(at)) {
        blocks.push(data.subarray(at + 1, at + 1 + byteAt(at)));
      }
      if (lzwDecodedLength(Buffer.concat(blocks), minCodeSize) !== width * height) {
        throw new Error('GIF data does not fill the frame');
      }
    } else if (marker === 0x3b) {
      if (offset !== data.length - 1) throw new Error('bytes after the GIF trailer');
      return size;
    } else {
      throw new Error(`unexpected GIF block ${String(marker)}`);
    }
  }
}

function lzwDecodedLength(data: Buffer, minCodeSize: number): number {
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  let lengths: number[] = [];
  const reset = () => {
    lengths = Array.from({ length: end + 1 }, (_, i) => (i < clear ? 1 : 0));
  };
  reset();
  let codeSize = minCodeSize + 1;
  let bit = 0;
  let previous = -1;
  let total = 0;
  while (bit + codeSize <= data.length * 8) {
    let code = 0;
    for (let i = 0; i < codeSize; i += 1, bit += 1) {
      code |= (((data[bit >> 3] as number) >> (bit & 7)) & 1) << i;
    }
    if (code === clear) {
      reset();
      codeSize = minCodeSize + 1;
      previous = -1;
      continue;
    }
    if (code === end) return total;
    let length: number;
    if (code < lengths.length) {
      length = lengths[code] as number;
      if (previous >= 0) lengths.push((lengths[previous] as number) + 1);
    } else if (code === lengths.length && previous >= 0) {
      length = (lengths[previous] as number) + 1;
      lengths.push(length);
    } else {
      throw new Error('bad LZW code');
    }
    total += length;
    previous = code;
    if (lengths.length === 1 << codeSize && codeSize < 12) codeSize += 1;
  }
  throw new Error('LZW data without its end code');
}

/** Reads an ICO's directory and checks each bitmap's header; answers the sizes in order. */
export function readIco(data: Buffer): PictureSize[] {
  if (data.readUInt16LE(0) !== 0 || data.readUInt16LE(2) !== 1) throw new Error('not an ICO');
  const count = data.readUInt16LE(4);
  const sizes: PictureSize[] = [];
  for (let i = 0; i < count; i += 1) {
    const entry = 6 + i * 16;
    const width = (data[entry] as number) || 256;
    const height = (data[entry + 1] as number) || 256;
    const length = data.readUInt32LE(entry + 8);
    const offset = data.readUInt32LE(entry + 12);
    const image = data.subarray(offset, offset + length);
    if (image.length !== length) throw new Error('ICO image beyond the file');
    if (image.subarray(0, 8).equals(pngSignature)) {
      const inner = readPng(image);
      if (inner.width !== width || inner.height !== height) throw new Error('ICO entry size mismatch');
    } else {
      const bits = image.readUInt16LE(14);
      const stride = Math.ceil((width * bits) / 32) * 4;
      const maskStride = Math.ceil(width / 32) * 4;
      if (image.readInt32LE(4) !== width || image.readInt32LE(8) !== height * 2) throw new Error('ICO bitmap size mismatch');
      if (length !== 40 + stride * height + maskStride * height) throw new Error('ICO bitmap of the wrong length');
    }
    sizes.push({ width, height });
  }
  return sizes;
}

/** The size of a picture file, read by its extension. */
export function pictureSize(path: string, data: Buffer): PictureSize {
  if (path.endsWith('.png')) return readPng(data);
  if (path.endsWith('.gif')) return readGif(data);
  throw new Error(`not a picture: ${path}`);
}
