// Dotted version texts compared part by part as numbers.

/** Whether `a` is newer than `b`; a missing part, or one that is not a number, counts as 0. */
export function compareVersions(a: string, b: string): boolean {
  const partsA = a.split('.');
  const partsB = b.split('.');
  const part = (parts: string[], index: number): number => {
    const value = Number(parts[index]);
    return Number.isFinite(value) ? value : 0;
  };
  for (let index = 0; index < Math.max(partsA.length, partsB.length); index++) {
    const left = part(partsA, index);
    const right = part(partsB, index);
    if (left !== right) return left > right;
  }
  return false;
}
