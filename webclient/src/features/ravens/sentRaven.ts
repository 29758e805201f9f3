// The sent-raven line as the line router reaches it. Until ravens are built no line is read
// as a sent raven.
import type { SentRaven } from './ravensSlice';

export function parseSentRaven(_line: string, _withReadTime: boolean): SentRaven | undefined {
  return undefined;
}
