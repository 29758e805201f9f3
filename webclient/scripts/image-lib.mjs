// A small picture kit for make-images.mjs: shapes in design units, painted with
// supersampled coverage onto an RGBA canvas, and PNG, GIF and ICO writers.
// Plain Node (no packages), so the pictures can be made again on any machine.
import { deflateSync } from 'node:zlib';

// ---------------------------------------------------------------- colours

/** "#rrggbb" to [r, g, b] in 0..1. */
export function rgb(hex) {
  const n = Number.parseInt(hex.slice(1), 16);
  return [((n >> 16) & 255) / 255, ((n >> 8) & 255) / 255, (n & 255) / 255];
}

const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);

function stopsAt(stops, t) {
  const u = Math.min(1, Math.max(0, t));
  for (let i = 1; i < stops.length; i += 1) {
    const [t1, c1] = stops[i];
    const [t0, c0] = stops[i - 1];
    if (u <= t1) return mix(rgb(c0), rgb(c1), t1 === t0 ? 0 : (u - t0) / (t1 - t0));
  }
  return rgb(stops[stops.length - 1][1]);
}

// ---------------------------------------------------------------- paints: (x, y) -> [r, g, b]

export const solid = (hex) => {
  const c = rgb(hex);
  return () => c;
};

/** A linear gradient from (x1, y1) to (x2, y2) over stops [[t, "#hex"], ...]. */
export const linear = (x1, y1, x2, y2, stops) => {
  const dx = x2 - x1;
  const dy = y2 - y1;
  const len2 = dx * dx + dy * dy;
  return (x, y) => stopsAt(stops, ((x - x1) * dx + (y - y1) * dy) / len2);
};

/** A radial gradient around (cx, cy) of radius r. */
export const radial = (cx, cy, r, stops) => (x, y) => stopsAt(stops, Math.hypot(x - cx, y - cy) / r);

// ---------------------------------------------------------------- shapes: { inside(x, y), box }

const box = (x0, y0, x1, y1) => ({ x0, y0, x1, y1 });
const shape = (inside, b) => ({ inside, box: b });

export const circle = (cx, cy, r) =>
  shape((x, y) => (x - cx) ** 2 + (y - cy) ** 2 <= r * r, box(cx - r, cy - r, cx + r, cy + r));

export const ellipse = (cx, cy, rx, ry, angle = 0) => {
  const cos = Math.cos(angle);
  const sin = Math.sin(angle);
  const m = Math.max(rx, ry);
  return shape((x, y) => {
    const u = (x - cx) * cos + (y - cy) * sin;
    const v = -(x - cx) * sin + (y - cy) * cos;
    return (u / rx) ** 2 + (v / ry) ** 2 <= 1;
  }, box(cx - m, cy - m, cx + m, cy + m));
};

export const rect = (x, y, w, h, r = 0) =>
  shape((px, py) => {
    if (px < x || py < y || px > x + w || py > y + h) return false;
    const qx = Math.max(x + r - px, 0, px - (x + w - r));
    const qy = Math.max(y + r - py, 0, py - (y + h - r));
    return qx * qx + qy * qy <= r * r;
  }, box(x, y, x + w, y + h));

/** A polygon of [x, y] points (even-odd rule). */
export const poly = (points) => {
  const xs = points.map((p) => p[0]);
  const ys = points.map((p) => p[1]);
  return shape((x, y) => {
    let inside = false;
    for (let i = 0, j = points.length - 1; i < points.length; j = i, i += 1) {
      const [xi, yi] = points[i];
      const [xj, yj] = points[j];
      if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  }, box(Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys)));
};

/** A thick line from (x1, y1) to (x2, y2) with round ends of radius r. */
export const capsule = (x1, y1, x2, y2, r) => {
  const dx = x2 - x1;
  const dy = y2 - y1;
  const len2 = dx * dx + dy * dy || 1;
  return shape((x, y) => {
    const t = Math.min(1, Math.max(0, ((x - x1) * dx + (y - y1) * dy) / len2));
    return (x - x1 - t * dx) ** 2 + (y - y1 - t * dy) ** 2 <= r * r;
  }, box(Math.min(x1, x2) - r, Math.min(y1, y2) - r, Math.max(x1, x2) + r, Math.max(y1, y2) + r));
};

/** A ring between radii r1 < r2 (optionally squashed vertically by `squash`). */
export const ring = (cx, cy, r1, r2, squash = 1) =>
  shape((x, y) => {
    const d2 = (x - cx) ** 2 + ((y - cy) / squash) ** 2;
    return d2 <= r2 * r2 && d2 >= r1 * r1;
  }, box(cx - r2, cy - r2 * squash, cx + r2, cy + r2 * squash));

/** A star of n points between radii rOuter and rInner, first point straight up. */
export const star = (cx, cy, rOuter, rInner, n = 5, turn = 0) => {
  const points = [];
  for (let i = 0; i < n * 2; i += 1) {
    const a = -Math.PI / 2 + turn + (i * Math.PI) / n;
    const r = i % 2 === 0 ? rOuter : rInner;
    points.push([cx + r * Math.cos(a), cy + r * Math.sin(a)]);
  }
  return poly(points);
};

const joinBox = (shapes) =>
  box(
    Math.min(...shapes.map((s) => s.box.x0)),
    Math.min(...shapes.map((s) => s.box.y0)),
    Math.max(...shapes.map((s) => s.box.x1)),
    Math.max(...shapes.map((s) => s.box.y1)),
  );

export const union = (...shapes) => shape((x, y) => shapes.some((s) => s.inside(x, y)), joinBox(shapes));
export const minus = (a, ...cut) => shape((x, y) => a.inside(x, y) && !cut.some((s) => s.inside(x, y)), a.box);
export const within = (a, b) => shape((x, y) => a.inside(x, y) && b.inside(x, y), a.box);

/** The shape mirrored about the vertical line x = axis. */
export const mirror = (s, axis) =>
  shape((x, y) => s.inside(2 * axis - x, y), box(2 * axis - s.box.x1, s.box.y0, 2 * axis - s.box.x0, s.box.y1));

/** The shape turned by `angle` (radians, clockwise on screen) about (cx, cy). */
export const rotate = (s, angle, cx, cy) => {
  const cos = Math.cos(-angle);
  const sin = Math.sin(-angle);
  const corners = [
    [s.box.x0, s.box.y0],
    [s.box.x1, s.box.y0],
    [s.box.x0, s.box.y1],
    [s.box.x1, s.box.y1],
  ].map(([x, y]) => [
    cx + (x - cx) * Math.cos(angle) - (y - cy) * Math.sin(angle),
    cy + (x - cx) * Math.sin(angle) + (y - cy) * Math.cos(angle),
  ]);
  return shape(
    (x, y) => s.inside(cx + (x - cx) * cos - (y - cy) * sin, cy + (x - cx) * sin + (y - cy) * cos),
    box(
      Math.min(...corners.map((p) => p[0])),
      Math.min(...corners.map((p) => p[1])),
      Math.max(...corners.map((p) => p[0])),
      Math.max(...corners.map((p) => p[1])),
    ),
  );
};

// ---------------------------------------------------------------- canvas

/**
 * An RGBA canvas of `size` pixels square (or width by height) whose drawing space spans
 * `units` design units across, straight (not premultiplied) alpha in 0..1.
 */
export class Canvas {
  constructor(width, height = width, units = 24) {
    this.width = width;
    this.height = height;
    this.scale = width / units;
    this.data = new Float64Array(width * height * 4);
    this.samples = width <= 64 ? 5 : width <= 256 ? 3 : 2;
  }

  /** Paints `s` with `paint` at `opacity`, each pixel covered by the share of its samples inside. */
  fill(s, paint, opacity = 1) {
    const { width, height, scale, samples } = this;
    const px0 = Math.max(0, Math.floor(s.box.x0 * scale) - 1);
    const py0 = Math.max(0, Math.floor(s.box.y0 * scale) - 1);
    const px1 = Math.min(width - 1, Math.ceil(s.box.x1 * scale) + 1);
    const py1 = Math.min(height - 1, Math.ceil(s.box.y1 * scale) + 1);
    for (let py = py0; py <= py1; py += 1) {
      for (let px = px0; px <= px1; px += 1) {
        let hits = 0;
        for (let sy = 0; sy < samples; sy += 1) {
          for (let sx = 0; sx < samples; sx += 1) {
            if (s.inside((px + (sx + 0.5) / samples) / scale, (py + (sy + 0.5) / samples) / scale)) hits += 1;
          }
        }
        if (hits > 0) this.over(px, py, paint((px + 0.5) / scale, (py + 0.5) / scale), (hits / samples ** 2) * opacity);
      }
    }
    return this;
  }

  /** Paints the whole canvas. */
  flood(paint) {
    return this.fill(rect(-1, -1, this.width / this.scale + 2, this.height / this.scale + 2), paint);
  }

  /** Composites colour `c` with alpha `a` over pixel (px, py). */
  over(px, py, c, a) {
    const i = (py * this.width + px) * 4;
    const d = this.data;
    const da = d[i + 3];
    const oa = a + da * (1 - a);
    if (oa <= 0) return;
    for (let k = 0; k < 3; k += 1) d[i + k] = (c[k] * a + d[i + k] * da * (1 - a)) / oa;
    d[i + 3] = oa;
  }

  /** Sets pixel (px, py) outright. */
  set(px, py, c, a = 1) {
    const i = (py * this.width + px) * 4;
    this.data.set([c[0], c[1], c[2], a], i);
  }

  alpha(px, py) {
    return this.data[(py * this.width + px) * 4 + 3];
  }

  /**
   * Pixel art for one-bit transparency: pixels at least half covered become opaque, the rest
   * clear; then every clear pixel beside an opaque one (in 8 directions) takes `outline`.
   */
  hardEdges(outline) {
    const { width, height } = this;
    for (let p = 0; p < width * height; p += 1) this.data[p * 4 + 3] = this.data[p * 4 + 3] >= 0.5 ? 1 : 0;
    if (!outline) return this;
    const c = rgb(outline);
    const solidAt = (x, y) => x >= 0 && y >= 0 && x < width && y < height && this.alpha(x, y) === 1;
    const ring = [];
    for (let y = 0; y < height; y += 1) {
      for (let x = 0; x < width; x += 1) {
        if (solidAt(x, y)) continue;
        let near = false;
        for (let dy = -1; dy <= 1 && !near; dy += 1) for (let dx = -1; dx <= 1; dx += 1) if (solidAt(x + dx, y + dy)) near = true;
        if (near) ring.push([x, y]);
      }
    }
    for (const [x, y] of ring) this.set(x, y, c, 1);
    return this;
  }

  /** The pixels as 8-bit RGBA bytes. */
  bytes() {
    const out = Buffer.alloc(this.width * this.height * 4);
    for (let i = 0; i < out.length; i += 1) out[i] = Math.round(Math.min(1, Math.max(0, this.data[i])) * 255);
    return out;
  }
}

// ---------------------------------------------------------------- PNG

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = crcTable[(c ^ b) & 255] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'ascii');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

/** The best of the five PNG row filters by the sum of absolute values (a common heuristic). */
function filterRows(px, width, height) {
  const stride = width * 4;
  const out = Buffer.alloc((stride + 1) * height);
  const paeth = (a, b, c) => {
    const p = a + b - c;
    const pa = Math.abs(p - a);
    const pb = Math.abs(p - b);
    const pc = Math.abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
  };
  for (let y = 0; y < height; y += 1) {
    let best = null;
    let bestSum = Infinity;
    for (let f = 0; f < 5; f += 1) {
      const row = Buffer.alloc(stride);
      let sum = 0;
      for (let i = 0; i < stride; i += 1) {
        const x = px[y * stride + i];
        const a = i >= 4 ? px[y * stride + i - 4] : 0;
        const b = y > 0 ? px[(y - 1) * stride + i] : 0;
        const c = i >= 4 && y > 0 ? px[(y - 1) * stride + i - 4] : 0;
        const v = [x, x - a, x - b, x - ((a + b) >> 1), x - paeth(a, b, c)][f] & 255;
        row[i] = v;
        sum += v < 128 ? v : 256 - v;
      }
      if (sum < bestSum) {
        bestSum = sum;
        best = [f, row];
      }
    }
    out[y * (stride + 1)] = best[0];
    best[1].copy(out, y * (stride + 1) + 1);
  }
  return out;
}

/** An 8-bit RGBA PNG of the canvas. */
export function encodePng(canvas) {
  const { width, height } = canvas;
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', ihdr),
    chunk('IDAT', deflateSync(filterRows(canvas.bytes(), width, height), { level: 9 })),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// ---------------------------------------------------------------- GIF

/**
 * Palette indices of the canvas: clear pixels (alpha below one half) share one transparent
 * entry; colours are reduced to fewer bits per channel until at most 255 remain.
 */
function indexColours(canvas) {
  const px = canvas.bytes();
  const count = canvas.width * canvas.height;
  for (let drop = 0; drop <= 4; drop += 1) {
    const mask = (0xff << drop) & 0xff;
    const palette = [];
    const seen = new Map();
    const indices = new Uint8Array(count);
    let transparent = -1;
    for (let p = 0; p < count; p += 1) {
      if (px[p * 4 + 3] < 128) {
        if (transparent < 0) {
          transparent = palette.length;
          palette.push([0, 0, 0]);
        }
        indices[p] = transparent;
        continue;
      }
      const c = [px[p * 4] & mask, px[p * 4 + 1] & mask, px[p * 4 + 2] & mask];
      const key = (c[0] << 16) | (c[1] << 8) | c[2];
      let index = seen.get(key);
      if (index === undefined) {
        index = palette.length;
        seen.set(key, index);
        palette.push(c);
      }
      indices[p] = index;
    }
    if (palette.length <= 256) return { palette, indices, transparent };
  }
  throw new Error('too many colours for a GIF');
}

/** The LZW code stream of the indices, packed least significant bit first. */
function lzw(indices, minCodeSize) {
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  const bytes = [];
  let bitBuffer = 0;
  let bitCount = 0;
  let codeSize = minCodeSize + 1;
  const emit = (code) => {
    bitBuffer |= code << bitCount;
    bitCount += codeSize;
    while (bitCount >= 8) {
      bytes.push(bitBuffer & 255);
      bitBuffer >>>= 8;
      bitCount -= 8;
    }
  };
  let table = new Map();
  let next = end + 1;
  emit(clear);
  let prefix = indices[0];
  for (let i = 1; i < indices.length; i += 1) {
    const k = indices[i];
    const key = (prefix << 8) | k;
    const known = table.get(key);
    if (known !== undefined) {
      prefix = known;
      continue;
    }
    emit(prefix);
    if (next === 4096) {
      emit(clear);
      table = new Map();
      next = end + 1;
      codeSize = minCodeSize + 1;
    } else {
      if (next >= 1 << codeSize) codeSize += 1;
      table.set(key, next);
      next += 1;
    }
    prefix = k;
  }
  emit(prefix);
  emit(end);
  if (bitCount > 0) bytes.push(bitBuffer & 255);
  return Buffer.from(bytes);
}

/** A GIF89a of the canvas, with one transparent colour where the canvas is clear. */
export function encodeGif(canvas) {
  const { width, height } = canvas;
  const { palette, indices, transparent } = indexColours(canvas);
  let bits = 1;
  while (1 << bits < palette.length) bits += 1;
  const table = Buffer.alloc(3 << bits);
  palette.forEach((c, i) => table.set(c, i * 3));
  const screen = Buffer.alloc(7);
  screen.writeUInt16LE(width, 0);
  screen.writeUInt16LE(height, 2);
  screen[4] = 0x80 | ((bits - 1) << 4) | (bits - 1);
  const parts = [Buffer.from('GIF89a', 'ascii'), screen, table];
  if (transparent >= 0) parts.push(Buffer.from([0x21, 0xf9, 0x04, 0x01, 0, 0, transparent, 0]));
  const descriptor = Buffer.alloc(10);
  descriptor[0] = 0x2c;
  descriptor.writeUInt16LE(width, 5);
  descriptor.writeUInt16LE(height, 7);
  parts.push(descriptor);
  const minCodeSize = Math.max(2, bits);
  const data = lzw(indices, minCodeSize);
  parts.push(Buffer.from([minCodeSize]));
  for (let i = 0; i < data.length; i += 255) {
    const block = data.subarray(i, i + 255);
    parts.push(Buffer.from([block.length]), block);
  }
  parts.push(Buffer.from([0, 0x3b]));
  return Buffer.concat(parts);
}

// ---------------------------------------------------------------- ICO

/** An ICO of the canvases, each stored as a 32-bit bitmap with its AND mask. */
export function encodeIco(canvases) {
  const header = Buffer.alloc(6);
  header.writeUInt16LE(1, 2);
  header.writeUInt16LE(canvases.length, 4);
  const images = canvases.map((canvas) => {
    const { width, height } = canvas;
    const px = canvas.bytes();
    const info = Buffer.alloc(40);
    info.writeUInt32LE(40, 0);
    info.writeInt32LE(width, 4);
    info.writeInt32LE(height * 2, 8);
    info.writeUInt16LE(1, 12);
    info.writeUInt16LE(32, 14);
    const pixels = Buffer.alloc(width * height * 4);
    const maskStride = Math.ceil(width / 32) * 4;
    const mask = Buffer.alloc(maskStride * height);
    for (let y = 0; y < height; y += 1) {
      const row = height - 1 - y; // bitmaps run bottom-up
      for (let x = 0; x < width; x += 1) {
        const s = (y * width + x) * 4;
        const d = (row * width + x) * 4;
        pixels.set([px[s + 2], px[s + 1], px[s], px[s + 3]], d);
        if (px[s + 3] === 0) mask[row * maskStride + (x >> 3)] |= 0x80 >> (x & 7);
      }
    }
    info.writeUInt32LE(pixels.length + mask.length, 20);
    return Buffer.concat([info, pixels, mask]);
  });
  const directory = Buffer.alloc(16 * canvases.length);
  let offset = header.length + directory.length;
  canvases.forEach((canvas, i) => {
    const e = i * 16;
    directory[e] = canvas.width >= 256 ? 0 : canvas.width;
    directory[e + 1] = canvas.height >= 256 ? 0 : canvas.height;
    directory.writeUInt16LE(1, e + 4);
    directory.writeUInt16LE(32, e + 6);
    directory.writeUInt32LE(images[i].length, e + 8);
    directory.writeUInt32LE(offset, e + 12);
    offset += images[i].length;
  });
  return Buffer.concat([header, directory, ...images]);
}
