// How the fake relay cuts the downstream bytes into WebSocket frames.

/**
 * - `whole`: each send is one text frame;
 * - `text-cut`: text frames cut at random characters (a text frame must hold whole characters);
 * - `binary-cut`: binary frames cut at random bytes, inside characters too.
 */
export type FrameMode =
  | { readonly kind: 'whole' }
  | { readonly kind: 'text-cut'; readonly seed: number; readonly longest: number }
  | { readonly kind: 'binary-cut'; readonly seed: number; readonly longest: number };

export type Frame = { readonly binary: false; readonly data: string } | { readonly binary: true; readonly data: Buffer };

/** A small seeded generator (mulberry32), so that a failing cut can be replayed. */
export function seededRandom(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

/** Cuts downstream bytes into frames; one cutter per session keeps its random sequence. */
export class FrameCutter {
  private readonly random: () => number;

  constructor(readonly mode: FrameMode) {
    this.random = seededRandom(mode.kind === 'whole' ? 1 : mode.seed);
  }

  private pieceLength(longest: number): number {
    return 1 + Math.floor(this.random() * longest);
  }

  frames(bytes: Buffer): Frame[] {
    const mode = this.mode;
    if (bytes.length === 0) return [];
    // Bytes that begin or end inside a character (a resume's replay, a raw send) cannot be text.
    const text = bytes.toString('utf8');
    if (mode.kind !== 'binary-cut' && !Buffer.from(text, 'utf8').equals(bytes)) return [{ binary: true, data: bytes }];
    if (mode.kind === 'whole') return [{ binary: false, data: text }];
    if (mode.kind === 'binary-cut') {
      const frames: Frame[] = [];
      for (let at = 0; at < bytes.length; ) {
        const end = Math.min(bytes.length, at + this.pieceLength(mode.longest));
        frames.push({ binary: true, data: bytes.subarray(at, end) });
        at = end;
      }
      return frames;
    }
    const characters = Array.from(text);
    const frames: Frame[] = [];
    for (let at = 0; at < characters.length; ) {
      const end = Math.min(characters.length, at + this.pieceLength(mode.longest));
      frames.push({ binary: false, data: characters.slice(at, end).join('') });
      at = end;
    }
    return frames;
  }
}
