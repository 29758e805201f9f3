/**
 * What `read` makes of the items in order, leaving out those it makes nothing of, until `limit`
 * are made: a list the realm fills within one line is read no further than it may be drawn.
 */
export function readUpTo<T, U>(items: Iterable<T>, limit: number, read: (item: T) => U | undefined): U[] {
  const made: U[] = [];
  for (const item of items) {
    if (made.length >= limit) break;
    const value = read(item);
    if (value !== undefined) made.push(value);
  }
  return made;
}
