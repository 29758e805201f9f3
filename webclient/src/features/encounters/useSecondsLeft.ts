// The seconds left of a game's time, recomputed four times a second while the page is seen.
import { useEffect, useState } from 'react';

/** max(0, seconds − seconds since `at`), unrounded. */
export const secondsLeft = (seconds: number, at: number, now: number): number =>
  Math.max(0, seconds - Math.max(0, now - at) / 1000);

export function useSecondsLeft(seconds: number, at: number): number {
  const [left, setLeft] = useState(() => secondsLeft(seconds, at, Date.now()));
  useEffect(() => {
    const update = (): void => setLeft(secondsLeft(seconds, at, Date.now()));
    update();
    let timer: number | undefined;
    const follow = (): void => {
      window.clearInterval(timer);
      timer = undefined;
      if (document.visibilityState === 'hidden') return;
      update();
      timer = window.setInterval(update, 250);
    };
    follow();
    document.addEventListener('visibilitychange', follow);
    return () => {
      window.clearInterval(timer);
      document.removeEventListener('visibilitychange', follow);
    };
  }, [seconds, at]);
  return left;
}

/** The share of the time still left, 0 to 1; a time of 0 has nothing left to show. */
export const shareLeft = (left: number, seconds: number): number => (seconds > 0 ? Math.min(1, left / seconds) : 0);
