// A windowed list keeps the reader's row in place by setting its offset when rows above that row
// are measured anew. Setting the offset stops a scroll in flight, though: a smooth scroll to the
// end (the End key, a wheel step) would stop short and never read as a return. While the reader,
// scrolled away, moves toward the end, those corrections are owed instead, and paid in one step
// once the move ends, so that it lands where the reader aimed: on the end, if that is where.
// Rows drawn on the way down are measured too, and the end moves down under a move that aimed at
// it (the End key's smooth scroll aims at the end as it stood at the key press): a move that stops
// where the list ended as it began, or while it went, reached the end the reader aimed at.

/**
 * Milliseconds between two scroll events of one move: a smooth scroll sends one a frame, and a
 * frame of a busy page can take well over 100 ms.
 */
export const readerMoveGap = 250;

export class ReaderMove {
  private towardEndAt = Number.NEGATIVE_INFINITY;
  private lastTop = 0;
  private keptAt: number | null = null;
  private owed = 0;
  /** The list's end offset as its layout last stood before the current move... */
  private endBefore: number | null = null;
  /** ...and every end offset it had since that move began. */
  private endsOfMove: number[] = [];

  /** A scroll event found the list at `top`; `following` as the follow reads that event. */
  scrolled(top: number, following: boolean, now: number): void {
    const kept = this.keptAt !== null && Math.abs(top - this.keptAt) < 1;
    this.keptAt = null;
    if (!kept) {
      const towardEnd = !following && top > this.lastTop;
      if (towardEnd && !this.moving) this.endsOfMove = this.endBefore === null ? [] : [this.endBefore];
      this.towardEndAt = towardEnd ? now : Number.NEGATIVE_INFINITY;
      // Turning back, or following again: the reader aims anew.
      if (!towardEnd) this.owed = 0;
    }
    this.lastTop = top;
  }

  /** A move toward the end is going on, or has stopped and is not yet settled. */
  get moving(): boolean {
    return this.towardEndAt !== Number.NEGATIVE_INFINITY;
  }

  /** The list's layout now ends at the offset `end` (its scroll height less its box's height). */
  endIs(end: number): void {
    if (this.moving) this.endsOfMove.push(end);
    else this.endBefore = end;
  }

  /** Whether the move stopped at `top` where the list ended as it began or while it went. */
  landedOnEnd(top: number): boolean {
    return this.moving && this.endsOfMove.some((end) => Math.abs(top - end) < 1);
  }

  /** The list set its offset to `top` itself: that scroll's event is not the reader's. */
  kept(top: number): void {
    this.keptAt = top;
  }

  /** Whether a correction of `delta` pixels waits for the reader's move to end (it is then owed). */
  defers(delta: number, now: number): boolean {
    if (now - this.towardEndAt >= readerMoveGap) return false;
    this.owed += delta;
    return true;
  }

  /** The pixels owed once the move has ended; nothing is owed after. */
  settle(): number {
    const owed = this.owed;
    this.owed = 0;
    this.towardEndAt = Number.NEGATIVE_INFINITY;
    this.endsOfMove = [];
    return owed;
  }
}
