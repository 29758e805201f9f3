// Redraws a component every so often while the page is visible, and at once when it shows again.
import { useEffect, useState } from 'react';

export function useVisibleTick(everyMs: number): number {
  const [tick, setTick] = useState(0);
  useEffect(() => {
    let timer = 0;
    const start = (): void => {
      window.clearInterval(timer);
      timer = 0;
      if (document.hidden) return;
      setTick((n) => n + 1);
      timer = window.setInterval(() => setTick((n) => n + 1), everyMs);
    };
    start();
    document.addEventListener('visibilitychange', start);
    return () => {
      window.clearInterval(timer);
      document.removeEventListener('visibilitychange', start);
    };
  }, [everyMs]);
  return tick;
}
