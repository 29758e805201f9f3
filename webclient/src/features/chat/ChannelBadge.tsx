// The chat channel of a line, and the mark of a line relayed from IRC.
import { Box } from '@chakra-ui/react';
import { channelName, ircChannel, ircNetwork } from './chatText';

const monoStack = 'ui-monospace, Menlo, monospace';
const speed = '#2eb3a3';

export function channelTitle(n: number, mine: number | undefined): string {
  const other = mine !== undefined && mine !== n;
  const base = other ? `Channel ${n} (you are on ${mine})` : `Channel ${n}`;
  return n === ircChannel ? `${base}: ${ircNetwork}, shared with #Morvendel on ${ircNetwork} IRC` : base;
}

export function ChannelBadge({ n, mine }: { readonly n: number | undefined; readonly mine: number | undefined }) {
  if (n === undefined) return null;
  const other = mine !== undefined && mine !== n;
  return (
    <Box
      as="span"
      className="chat-channel"
      title={channelTitle(n, mine)}
      fontFamily={monoStack}
      fontSize="10px"
      lineHeight="1.3"
      padding="0 4px"
      borderRadius="4px"
      marginLeft="4px"
      whiteSpace="nowrap"
      color={other ? '#151a28' : 'inherit'}
      background={other ? speed : 'rgba(127, 127, 127, 0.2)'}
      opacity={other ? 1 : 0.7}
    >
      {channelName(n) ?? `ch ${n}`}
    </Box>
  );
}

export function IrcTag() {
  return (
    <Box
      as="span"
      className="chat-irc"
      title={`On ${ircNetwork} IRC, in #Morvendel`}
      fontSize="10px"
      fontWeight="bold"
      lineHeight="1.3"
      padding="0 4px"
      borderRadius="4px"
      marginLeft="4px"
      color="#151a28"
      background="#7fb0d8"
    >
      IRC
    </Box>
  );
}
