// The sky over every style: three fixed full-window layers (particles, flash and tint, lightning)
// that the app root mounts once.
import { useEffect, useRef, useState } from 'react';
import type { CSSProperties } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { settingOn } from '../../session/settings';
import {
  boltPath,
  drawParticle,
  fireworkSparks,
  hasLeftView,
  isSpent,
  moveParticle,
  moveSpark,
  newParticle,
  wantedParticles,
} from './particles';
import type { Particle } from './particles';
import type { WeatherEffect, WeatherSpec } from './weather';

const boltColour = '#f2f6ff';
const flashSpacingMs = 2000;

const layer = (zIndex: number, opacity: number): CSSProperties => ({
  position: 'fixed',
  inset: 0,
  width: '100vw',
  height: '100vh',
  pointerEvents: 'none',
  zIndex,
  opacity,
});

function useReducedMotion(): boolean {
  const query = '(prefers-reduced-motion: reduce)';
  const [reduced, setReduced] = useState(() => typeof matchMedia === 'function' && matchMedia(query).matches);
  useEffect(() => {
    if (typeof matchMedia !== 'function') return undefined;
    const list = matchMedia(query);
    const follow = (): void => setReduced(list.matches);
    follow();
    list.addEventListener('change', follow);
    return () => list.removeEventListener('change', follow);
  }, []);
  return reduced;
}

/** Sizes a canvas to the window at the device's pixel ratio, drawing in CSS pixels. */
function fitCanvas(canvas: HTMLCanvasElement): { ctx: CanvasRenderingContext2D | null; w: number; h: number } {
  const w = window.innerWidth;
  const h = window.innerHeight;
  const ratio = Math.max(1, Math.round(window.devicePixelRatio || 1));
  canvas.width = w * ratio;
  canvas.height = h * ratio;
  const ctx = canvas.getContext('2d');
  ctx?.setTransform(ratio, 0, 0, ratio, 0, 0);
  return { ctx, w, h };
}

/** A burst's particles come back while it lasts. */
interface Burst {
  readonly spec: WeatherSpec;
  readonly until: number;
}

export function WeatherOverlay() {
  const weather = useClientSelector((state) => state.season.weather);
  const fx = useClientSelector((state) => state.season.fx);
  const weatherOn = useClientSelector((state) => settingOn(state.settings, 'weather'));
  const flashesOn = useClientSelector((state) => settingOn(state.settings, 'flashes'));
  const reducedMotion = useReducedMotion();
  const mayPlay = weatherOn && !reducedMotion;
  const spec = mayPlay ? weather.spec : null;

  const flashLayer = useRef<HTMLDivElement>(null);
  const boltCanvas = useRef<HTMLCanvasElement>(null);
  const [particleCanvas, setParticleCanvas] = useState<HTMLCanvasElement | null>(null);
  // Effect particles outlive a restart of the weather's loop.
  const effectParticles = useRef<Particle[]>([]);
  const burst = useRef<Burst | null>(null);
  const [effectsAlive, setEffectsAlive] = useState(false);
  const lastFlashAt = useRef(-Infinity);
  // The effect in the store when the overlay mounted has played already.
  const playedFx = useRef<WeatherEffect | null>(fx);

  const flash = (colour: string, factor: number): void => {
    const layerElement = flashLayer.current;
    const now = performance.now();
    if (!layerElement || now - lastFlashAt.current < flashSpacingMs) return;
    lastFlashAt.current = now;
    layerElement.style.background = colour;
    layerElement.animate?.([{ opacity: 0 }, { opacity: 0.3 * factor, offset: 0.12 }, { opacity: 0 }], {
      duration: 650,
      easing: 'ease-out',
    });
  };

  const bolt = (colour: string): void => {
    const canvas = boltCanvas.current;
    if (!canvas) return;
    const { ctx, w, h } = fitCanvas(canvas);
    if (!ctx) return;
    ctx.clearRect(0, 0, w, h);
    ctx.strokeStyle = colour;
    ctx.shadowColor = colour;
    ctx.shadowBlur = 18;
    ctx.lineWidth = 2.5;
    ctx.beginPath();
    boltPath(w, h, Math.random).forEach(([x, y], at) => (at === 0 ? ctx.moveTo(x, y) : ctx.lineTo(x, y)));
    ctx.stroke();
    canvas.animate?.([{ opacity: 1 }, { opacity: 1, offset: 0.4 }, { opacity: 0 }], { duration: 420 });
    flash(colour, 1);
    window.setTimeout(() => ctx.clearRect(0, 0, canvas.width, canvas.height), 430);
  };
  // The loop reads the latest closures without restarting.
  const boltRef = useRef(bolt);
  boltRef.current = bolt;

  // Switching the weather off, or reduced motion, ends the effects at once.
  useEffect(() => {
    if (mayPlay) return;
    effectParticles.current = [];
    burst.current = null;
    setEffectsAlive(false);
  }, [mayPlay]);

  // One effect per dispatch.
  useEffect(() => {
    if (!fx || fx === playedFx.current) return;
    playedFx.current = fx;
    if (!mayPlay) return;
    const w = window.innerWidth;
    const h = window.innerHeight;
    switch (fx.kind) {
      case 'lightning':
        if (flashesOn) bolt(fx.colour || boltColour);
        return;
      case 'flash':
        if (flashesOn) flash(fx.colour, 0.8);
        return;
      case 'tint': {
        const layerElement = flashLayer.current;
        if (!layerElement) return;
        layerElement.style.background = fx.colour;
        layerElement.animate?.([{ opacity: 0 }, { opacity: 0.22, offset: 0.15 }, { opacity: 0 }], {
          duration: fx.amount * 1000,
          easing: 'ease-in-out',
        });
        return;
      }
      case 'shake': {
        const a = fx.amount;
        const offsets = [
          [0, 0],
          [-6 * a, 2 * a],
          [4.8 * a, -2 * a],
          [-3 * a, a],
          [0, 0],
        ];
        document
          .getElementById('root')
          ?.animate?.(offsets.map(([x, y]) => ({ transform: `translate(${x}px, ${y}px)` })), { duration: 420 });
        return;
      }
      case 'fireworks':
        effectParticles.current.push(...fireworkSparks(fx.colour, w, h, Math.random));
        setEffectsAlive(true);
        return;
      case 'burst': {
        if (!fx.spec) return;
        const spec = fx.spec;
        burst.current = { spec, until: performance.now() + fx.amount * 1000 };
        const count = wantedParticles(spec, 1, w, h);
        for (let at = 0; at < count; at += 1) effectParticles.current.push(newParticle(spec, w, h, Math.random));
        setEffectsAlive(count > 0 || effectParticles.current.length > 0);
        return;
      }
    }
    // Each effect plays once, when its line arrives, under the settings of that moment.
  }, [fx]);

  const specKey = spec ? JSON.stringify(spec) : '';
  const strength = weather.strength;

  // The particle loop: restarted when the weather, its strength or the flashes setting changes.
  useEffect(() => {
    const canvas = particleCanvas;
    if (!canvas) return undefined;
    let { ctx, w, h } = fitCanvas(canvas);
    if (!ctx) return undefined;
    const weatherParticles: Particle[] = [];
    const fill = (): void => {
      const wanted = spec ? wantedParticles(spec, strength, w, h) : 0;
      while (spec && weatherParticles.length < wanted) weatherParticles.push(newParticle(spec, w, h, Math.random));
      weatherParticles.length = Math.min(weatherParticles.length, wanted);
    };
    fill();

    const lightning = spec && flashesOn ? spec.lightning : 0;
    const between = (low: number, high: number): number => low + (high - low) * Math.random();
    let strikeAt = lightning > 0 ? performance.now() + between(0.4, 1) * lightning * 1000 : Infinity;

    let frame = 0;
    let last = performance.now();
    const draw = (time: number): void => {
      frame = 0;
      if (!ctx) return;
      const dt = Math.min(0.1, Math.max(0, (time - last) / 1000));
      last = time;
      ctx.clearRect(0, 0, w, h);
      if (spec && spec.tint && spec.tintAlpha > 0) {
        ctx.globalAlpha = spec.tintAlpha * strength;
        ctx.fillStyle = spec.tint;
        ctx.fillRect(0, 0, w, h);
      }
      if (time >= strikeAt) {
        boltRef.current(boltColour);
        strikeAt = time + (between(0.6, 1.5) * lightning * 1000) / strength;
      }
      if (spec) {
        for (let at = 0; at < weatherParticles.length; at += 1) {
          let p = weatherParticles[at] as Particle;
          moveParticle(p, dt);
          if (hasLeftView(p, w, h)) {
            p = newParticle(spec, w, h, Math.random, true);
            weatherParticles[at] = p;
          }
          drawParticle(ctx, p);
        }
      }
      const effects = effectParticles.current;
      if (effects.length > 0) {
        const bursting = burst.current && time < burst.current.until ? burst.current.spec : null;
        let kept = 0;
        for (const p of effects) {
          if (p.life !== undefined) moveSpark(p, dt);
          else moveParticle(p, dt);
          let live: Particle | null = p;
          if (isSpent(p)) live = null;
          else if (p.life === undefined && hasLeftView(p, w, h)) live = bursting ? newParticle(bursting, w, h, Math.random, true) : null;
          if (!live) continue;
          drawParticle(ctx, live);
          effects[kept] = live;
          kept += 1;
        }
        effects.length = kept;
        if (kept === 0) {
          burst.current = null;
          setEffectsAlive(false);
        }
      }
      ctx.globalAlpha = 1;
      if (!document.hidden) frame = requestAnimationFrame(draw);
    };
    frame = requestAnimationFrame(draw);

    const resize = (): void => {
      ({ ctx, w, h } = fitCanvas(canvas));
      fill();
    };
    const resume = (): void => {
      if (document.hidden || frame !== 0) return;
      last = performance.now();
      frame = requestAnimationFrame(draw);
    };
    window.addEventListener('resize', resize);
    document.addEventListener('visibilitychange', resume);
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('resize', resize);
      document.removeEventListener('visibilitychange', resume);
    };
    // An equal weather keeps its key, so the animation does not restart.
  }, [particleCanvas, specKey, strength, flashesOn]);

  const showParticles = spec !== null || (mayPlay && effectsAlive);
  return (
    <div className="weather-overlay" aria-hidden="true">
      {showParticles && <canvas ref={setParticleCanvas} className="weather-particles" style={layer(900, 0.85)} />}
      <div ref={flashLayer} className="weather-flash" style={layer(901, 0)} />
      <canvas ref={boltCanvas} className="weather-bolt" style={layer(902, 0)} />
    </div>
  );
}
