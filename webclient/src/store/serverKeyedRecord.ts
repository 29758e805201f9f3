// Records keyed by texts that come from the server (player names, order tags, reaction keys).
// A plain object would turn a name such as "__proto__" into a prototype change and make
// "constructor" or "toString" find inherited functions; these records have no prototype, so
// every name is an ordinary own key. They stay plain data for the store's serializability check.

/** A record whose keys are names from the server. */
export type ServerKeyedRecord<V> = Readonly<Record<string, V>>;

const hasOwn = (record: object, key: string): boolean => Object.prototype.hasOwnProperty.call(record, key);

/** A new record without prototype, filled from the entries in order (a later entry wins). */
export function serverKeyedRecord<V>(entries: Iterable<readonly [string, V]> = []): ServerKeyedRecord<V> {
  const record = Object.create(null) as Record<string, V>;
  for (const [key, value] of entries) record[key] = value;
  return record;
}

/** The value stored under the key, never one inherited from a prototype. */
export function recordValue<V>(record: ServerKeyedRecord<V>, key: string): V | undefined {
  return hasOwn(record, key) ? record[key] : undefined;
}

/** The record's keys with their values, in the record's own order. */
export function recordEntries<V>(record: ServerKeyedRecord<V>): [string, V][] {
  return Object.keys(record).map((key) => [key, record[key] as V]);
}
