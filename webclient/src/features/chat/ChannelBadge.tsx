// The chat channel of a line, and the mark of a line relayed from IRC. Plain elements: every
// chat line of a long chat carries one.
import type { CSSProperties } from 'react';
import { channelName, channelNumberText, ircChannel, ircNetwork } from './chatText';

const speed = '#2eb3a3';

const badge: CSSProperties = {
  fontFamily: 'ui-monospace, Menlo, monospace',
  fontSize: '10px',
  lineHeight: 1.3,
  padding: '0 4px',
  borderRadius: '4px',
  marginLeft: '4px',
  whiteSpace: 'nowrap',
  fontWeight: 'normal',
};
const ownBadge: CSSProperties = { ...badge, color: 'inherit', background: 'rgba(127, 127, 127, 0.2)', opacity: 0.7 };
const otherBadge: CSSProperties = { ...badge, color: '#151a28', background: speed };
const ircBadge: CSSProperties = { ...badge, fontFamily: 'inherit', fontWeight: 'bold', color: '#151a28', background: '#7fb0d8' };

export function channelTitle(n: number, mine: number | undefined): string {
  const other = mine !== undefined && mine !== n;
  const base = other ? `Channel ${channelNumberText(n)} (you are on ${mine})` : `Channel ${channelNumberText(n)}`;
  return n === ircChannel ? `${base}: ${ircNetwork}, shared with #Morvendel on ${ircNetwork} IRC` : base;
}

export function ChannelBadge({ n, mine }: { readonly n: number | undefined; readonly mine: number | undefined }) {
  if (n === undefined) return null;
  const other = mine !== undefined && mine !== n;
  return (
    <span className="chat-channel" title={channelTitle(n, mine)} style={other ? otherBadge : ownBadge}>
      {channelName(n) ?? `ch ${channelNumberText(n)}`}
    </span>
  );
}

export function IrcTag() {
  return (
    <span className="chat-irc" title={`On ${ircNetwork} IRC, in #Morvendel`} style={ircBadge}>
      IRC
    </span>
  );
}
