// The wiring the long modern lists share: follow the newest row, draw only the rows in view,
// and offer a way back down when the reader has scrolled away.
import type { ReactNode } from 'react';
import { NewMessagesButton } from './NewMessagesButton';
import { scrollFollow, type ScrollFollow } from './scrollFollow';
import { rowSpace, windowedList, type WindowedList } from './windowedList';
import type { RowRange } from './windowedRows';

export interface FollowedList {
  readonly follow: ScrollFollow;
  readonly rows: WindowedList;
}

/** `items` change whenever a row comes or goes; `keys` name them, one each, oldest first. */
export function followedList(items: readonly unknown[], keys: readonly number[], rowEstimate: number): FollowedList {
  // The windowed list keeps the reader's row in place itself.
  const follow = scrollFollow(items, 48, true);
  const rows = windowedList(keys, follow, { rowEstimate });
  return { follow, rows };
}

/** The drawn rows between blank space standing for the rows above and below them. */
export function WindowedRows({ range, children }: { readonly range: RowRange; readonly children: ReactNode }) {
  return (
    <>
      <div aria-hidden style={rowSpace(range.before)} />
      {children}
      <div aria-hidden style={rowSpace(range.after)} />
    </>
  );
}

export function BackToNewest({ follow }: { readonly follow: ScrollFollow }) {
  return <NewMessagesButton show={follow.away} onClick={follow.toBottom} />;
}
