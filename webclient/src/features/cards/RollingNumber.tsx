// A number that counts up once, the first time its chip is seen: "+1,250 gold" rolls from
// "+0 gold" with a gold glow, and never again in this page for the same key.
import { memo, useEffect, useRef, useState } from 'react';

export interface RollingParts {
  readonly sign: string;
  readonly value: number;
  /** The white space and the words after the number. */
  readonly rest: string;
}

const rollingText = /^(\+?)(\d{1,3}(?:,\d{3})+|\d+)(\s+\S[\s\S]*)$/;

/** The sign, number and rest of a chip text that can count up; nothing for any other text. */
export function parseRollingNumber(text: string): RollingParts | undefined {
  const match = rollingText.exec(text);
  if (!match) return undefined;
  const value = Number((match[2] as string).replace(/,/g, ''));
  if (!(value >= 2) || !Number.isSafeInteger(value)) return undefined;
  return { sign: match[1] as string, value, rest: match[3] as string };
}

/** How long a number counts: longer for larger numbers, at most 900 ms. */
export const rollDuration = (value: number): number => Math.round(600 + Math.min(300, 60 * Math.log10(value)));

/** The number shown at share `t` (0 to 1) of the count: fast first, easing into the value. */
export const rolledValue = (value: number, t: number): number => Math.round(value * (1 - (1 - t) ** 3));

/** Digits with a comma every three, whatever the user's locale. */
export const withCommas = (value: number): string => String(value).replace(/\B(?=(\d{3})+(?!\d))/g, ',');

/** The keys of the chips that have counted up in this page. */
export const rolledChips = new Set<string>();

const glow = '0 0 8px rgba(255, 214, 110, .9)';
const glowOffMs = 400;

let motionQuery: MediaQueryList | null | undefined;
const reducedMotion = (): boolean => {
  motionQuery ??=
    typeof window !== 'undefined' && typeof window.matchMedia === 'function' ? window.matchMedia('(prefers-reduced-motion: reduce)') : null;
  return motionQuery?.matches === true;
};

/** One observer for every chip waiting to be seen: a story of many cards stays cheap to lay out. */
const firstSightings = new Map<Element, () => void>();
let sightObserver: IntersectionObserver | null = null;

function whenFirstSeen(element: Element, seen: () => void): () => void {
  sightObserver ??= new IntersectionObserver((entries) => {
    for (const entry of entries) {
      if (!entry.isIntersecting) continue;
      const callback = firstSightings.get(entry.target);
      firstSightings.delete(entry.target);
      sightObserver?.unobserve(entry.target);
      callback?.();
    }
  });
  firstSightings.set(element, seen);
  sightObserver.observe(element);
  return () => {
    if (firstSightings.delete(element)) sightObserver?.unobserve(element);
  };
}

function RollingCount({ parts, text, rollKey }: { parts: RollingParts; text: string; rollKey: string }) {
  // Decided once per drawn chip: a rewritten card keeps what its chip already did.
  const [rolls] = useState(() => !rolledChips.has(rollKey) && !reducedMotion() && typeof IntersectionObserver === 'function');
  const counting = useRef<HTMLSpanElement>(null);
  const [glowing, setGlowing] = useState(false);

  useEffect(() => {
    const element = counting.current;
    if (!rolls || !element) return undefined;
    let frame = 0;
    let glowTimer = 0;
    const stopWatching = whenFirstSeen(element, () => {
      if (rolledChips.has(rollKey)) {
        element.textContent = text;
        return;
      }
      rolledChips.add(rollKey);
      setGlowing(true);
      const duration = rollDuration(parts.value);
      // The count starts at the first frame's time (a frame's time may precede this callback).
      let start: number | null = null;
      // The number is written straight into its element: no redraw of the card per frame.
      const step = (now: number): void => {
        start ??= now;
        const t = Math.min(1, Math.max(0, (now - start) / duration));
        element.textContent = `${parts.sign}${withCommas(rolledValue(parts.value, t))}${parts.rest}`;
        if (t < 1) frame = requestAnimationFrame(step);
        else glowTimer = window.setTimeout(() => setGlowing(false), glowOffMs);
      };
      frame = requestAnimationFrame(step);
    });
    return () => {
      stopWatching();
      cancelAnimationFrame(frame);
      window.clearTimeout(glowTimer);
      // Cut short: the chip shows its value from now on.
      element.textContent = text;
    };
  }, [rolls, rollKey, parts, text]);

  return (
    <span style={{ display: 'inline-grid', fontVariantNumeric: 'tabular-nums' }}>
      <span aria-hidden="true" style={{ gridArea: '1 / 1', visibility: 'hidden' }}>
        {text}
      </span>
      <span
        ref={counting}
        className="card-rolling"
        aria-label={text}
        style={{ gridArea: '1 / 1', textShadow: glowing ? glow : 'none', transition: 'text-shadow .4s ease' }}
      >
        {rolls ? `${parts.sign}0${parts.rest}` : text}
      </span>
    </span>
  );
}

/** A chip text that counts up once when it can; any other text as it is. */
export const RollingNumber = memo(function RollingNumber({ text, rollKey }: { readonly text: string; readonly rollKey: string }) {
  const parts = parseRollingNumber(text);
  if (!parts) return <>{text}</>;
  return <RollingCount parts={parts} text={text} rollKey={rollKey} />;
});
