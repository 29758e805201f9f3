// The particles of the weather overlay: how many a spec wants, how they enter, move, leave
// the view and are drawn. Positions are CSS pixels of the window, y growing downwards.
import type { WeatherShape, WeatherSpec } from './weather';

export type Random = () => number;

export interface Particle {
  x: number;
  y: number;
  vx: number;
  vy: number;
  readonly size: number;
  alpha: number;
  phase: number;
  readonly spin: number;
  readonly colour: string;
  readonly shape: WeatherShape;
  readonly sway: number;
  readonly twinkle: boolean;
  /** Sparks only: falls to 0, and the spark with it. */
  life?: number;
}

const between = (random: Random, [low, high]: readonly [number, number]): number => low + (high - low) * random();

/**
 * The most particles drawn per frame: at the largest density a 4K window would want about 5,000.
 */
export const maxParticles = 1500;

/**
 * The most painted area per frame, in window areas. Big shapes cost by the pixels they cover,
 * not by their count: at density 600 and size 300 a weather would cover the window some 170
 * times each frame. Measured in Chromium (the weather benchmark, software raster, 1920x1080):
 * 12 window areas of dots ran at 27 frames per second and of soft blobs at 5; this budget keeps
 * the largest sizes near the light presets' rate. A soft blob (a scaled gradient image) costs
 * about three times a plain disc of its size.
 */
export const maxPaintedAreas = 4;

/** The particle area a shape covers at a size, weighted by how dear it is to paint. */
function paintedArea(shape: WeatherShape, size: number): number {
  if (shape === 'glow') return Math.PI * (2.4 * size) ** 2;
  if (shape === 'streak' || shape === 'ring') return 2 * Math.PI * Math.max(size, 1);
  if (shape === 'leaf') return Math.PI * 0.55 * size * size;
  if (shape === 'blob') return 3 * Math.PI * size * size;
  return Math.PI * size * size;
}

/** How many particles a spec wants over a w x h window at a strength, within the caps. */
export function wantedParticles(spec: WeatherSpec, strength: number, w: number, h: number): number {
  const wanted = Math.round(((w * h) / 1_000_000) * spec.density * strength);
  const meanSize = (spec.size[0] + spec.size[1]) / 2;
  const byArea = Math.floor((maxPaintedAreas * w * h) / Math.max(1, paintedArea(spec.shape, meanSize)));
  return Math.max(0, Math.min(wanted, maxParticles, byArea));
}

/** A particle of the weather: anywhere in the window, or (`entering`) just outside the edge it comes in from. */
export function newParticle(spec: WeatherSpec, w: number, h: number, random: Random, entering = false): Particle {
  const speed = between(random, spec.speed);
  const size = between(random, spec.size);
  let vx = spec.wind;
  let vy = 0;
  if (spec.dir === 'down') vy += speed;
  else if (spec.dir === 'up') vy -= speed;
  else if (spec.dir === 'right') vx += speed;
  else vx -= speed;
  let x = random() * w;
  let y = random() * h;
  if (entering) {
    const beyond = size + 10;
    if (spec.dir === 'down') y = -beyond;
    else if (spec.dir === 'up') y = h + beyond;
    else if (spec.dir === 'right') x = -beyond;
    else x = w + beyond;
  }
  return {
    x,
    y,
    vx,
    vy,
    size,
    alpha: between(random, spec.alpha),
    phase: random() * 6.3,
    spin: spec.spin > 0 ? (random() * 2 - 1) * spec.spin : 0,
    colour: spec.colours[Math.floor(random() * spec.colours.length)] ?? '#ffffff',
    shape: spec.shape,
    sway: spec.sway,
    twinkle: spec.twinkle,
  };
}

export function moveParticle(p: Particle, dt: number): void {
  p.phase += dt;
  p.x += (p.vx + Math.sin(p.phase * 1.3) * p.sway) * dt;
  p.y += p.vy * dt;
}

export function hasLeftView(p: Particle, w: number, h: number): boolean {
  const m = p.size + 40;
  return p.y > h + m || p.y < -m - 20 || p.x < -m - 300 || p.x > w + m + 300;
}

export const fireworkColours = ['#ffd36e', '#ff7a7a', '#8fd3ff', '#b6ff8f', '#e3a6ff'] as const;

/** Four rockets of 40 sparks each, in the colour or one drawn per rocket. */
export function fireworkSparks(colour: string, w: number, h: number, random: Random): Particle[] {
  const sparks: Particle[] = [];
  for (let rocket = 0; rocket < 4; rocket += 1) {
    const x = w * between(random, [0.15, 0.85]);
    const y = h * between(random, [0.12, 0.45]);
    const rocketColour = colour || fireworkColours[Math.floor(random() * fireworkColours.length)] || '#ffd36e';
    for (let spark = 0; spark < 40; spark += 1) {
      const angle = (spark / 40) * Math.PI * 2;
      const speed = between(random, [60, 160]);
      sparks.push({
        x,
        y,
        vx: Math.cos(angle) * speed,
        vy: Math.sin(angle) * speed,
        size: 1.6,
        alpha: 1,
        phase: 0,
        spin: 0,
        colour: rocketColour,
        shape: 'glow',
        sway: 0,
        twinkle: false,
        life: 1 + 0.25 * rocket,
      });
    }
  }
  return sparks;
}

/** A spark falls, fades with its life and moves by its velocity. */
export function moveSpark(p: Particle, dt: number): void {
  p.vy += 90 * dt;
  p.life = (p.life ?? 0) - 0.55 * dt;
  p.alpha = Math.max(0, p.life);
  p.x += p.vx * dt;
  p.y += p.vy * dt;
}

export const isSpent = (p: Particle): boolean => (p.life !== undefined && p.life <= 0) || p.alpha <= 0.01;

/** The opacity drawn: the particle's, pulsing when it twinkles. */
export function drawnAlpha(p: Particle): number {
  return p.twinkle ? p.alpha * (0.45 + 0.55 * Math.abs(Math.sin(p.phase * 1.7))) : p.alpha;
}

/** A soft disc of a colour fading to transparent, drawn once and scaled for every blob of that colour. */
const blobSprites = new Map<string, HTMLCanvasElement>();
const blobSpriteRadius = 64;

function blobSprite(colour: string): HTMLCanvasElement | null {
  let sprite = blobSprites.get(colour);
  if (sprite) return sprite;
  sprite = document.createElement('canvas');
  sprite.width = sprite.height = blobSpriteRadius * 2;
  const ctx = sprite.getContext('2d');
  if (!ctx) return null;
  const gradient = ctx.createRadialGradient(blobSpriteRadius, blobSpriteRadius, 0, blobSpriteRadius, blobSpriteRadius, blobSpriteRadius);
  gradient.addColorStop(0, colour);
  gradient.addColorStop(1, /^#[0-9a-f]{6}$/i.test(colour) ? `${colour}00` : 'rgba(0,0,0,0)');
  ctx.fillStyle = gradient;
  ctx.fillRect(0, 0, sprite.width, sprite.height);
  blobSprites.set(colour, sprite);
  return sprite;
}

export function drawParticle(ctx: CanvasRenderingContext2D, p: Particle): void {
  const alpha = drawnAlpha(p);
  ctx.globalAlpha = alpha;
  switch (p.shape) {
    case 'streak': {
      const speed = Math.hypot(p.vx, p.vy) || 1;
      ctx.strokeStyle = p.colour;
      ctx.lineWidth = 1;
      ctx.beginPath();
      ctx.moveTo(p.x, p.y);
      ctx.lineTo(p.x + (p.vx / speed) * p.size, p.y + (p.vy / speed) * p.size);
      ctx.stroke();
      return;
    }
    case 'leaf':
      ctx.fillStyle = p.colour;
      ctx.beginPath();
      ctx.ellipse(p.x, p.y, p.size, 0.55 * p.size, p.phase * p.spin, 0, Math.PI * 2);
      ctx.fill();
      return;
    case 'blob': {
      const sprite = blobSprite(p.colour);
      if (sprite) ctx.drawImage(sprite, p.x - p.size, p.y - p.size, p.size * 2, p.size * 2);
      return;
    }
    case 'ring':
      ctx.strokeStyle = p.colour;
      ctx.lineWidth = 1;
      ctx.beginPath();
      ctx.arc(p.x, p.y, p.size, 0, Math.PI * 2);
      ctx.stroke();
      return;
    case 'glow':
      ctx.fillStyle = p.colour;
      ctx.globalAlpha = alpha / 4;
      ctx.beginPath();
      ctx.arc(p.x, p.y, 2.4 * p.size, 0, Math.PI * 2);
      ctx.fill();
      ctx.globalAlpha = alpha;
      ctx.beginPath();
      ctx.arc(p.x, p.y, p.size, 0, Math.PI * 2);
      ctx.fill();
      return;
    case 'dot':
      ctx.fillStyle = p.colour;
      ctx.beginPath();
      ctx.arc(p.x, p.y, p.size, 0, Math.PI * 2);
      ctx.fill();
      return;
  }
}

/** A lightning path from the top edge down to a random depth. */
export function boltPath(w: number, h: number, random: Random): Array<[number, number]> {
  let x = w * between(random, [0.15, 0.85]);
  let y = 0;
  const points: Array<[number, number]> = [[x, y]];
  while (y < h * between(random, [0.55, 0.85])) {
    x += between(random, [-45, 45]);
    y += between(random, [25, 60]);
    points.push([x, y]);
  }
  return points;
}
