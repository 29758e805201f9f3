// The chat of the Legacy style: a card with the last messages, 200 pixels high, and below it,
// while the character may chat, the input with Clear and Send.
import { Box, Button, chakra } from '@chakra-ui/react';
import { memo, useMemo, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { announcementLabels, legacyAnnouncementColours } from './announcements';
import { ChatMarkdown } from './ChatMarkdown';
import { clearChat, type ChatMessage } from './chatSlice';
import { chatInputKeys } from './chatInputKeys';
import { chatInputLength, joinedPlayerNames, parseEmote } from './chatText';
import { markMentionsSeen } from './mentionsSeen';
import { mentionsName } from './mentionsName';
import { nameCompletion } from './nameCompletion';
import { NameSuggestions } from './NameSuggestions';
import { NewMessagesButton } from './NewMessagesButton';
import { scrollFollow } from './scrollFollow';
import { wrappedRealmText } from '../../shared/longRuns';

const emoteColour = '#7b3fb0';

interface LegacyRowProps {
  readonly message: ChatMessage;
  /** The current players' names, lower-cased, joined by newlines. */
  readonly playerNames: string;
  readonly ownName: string | undefined;
}

export const LegacyChatMessage = memo(function LegacyChatMessage({ message, playerNames, ownName }: LegacyRowProps) {
  const { name, text, announcement } = message;
  const rowText = message.raw ?? (name !== undefined ? `${name}: ${text}` : text);
  const emote = announcement === undefined ? parseEmote(rowText, new Set(playerNames.split('\n'))) : undefined;
  if (emote) {
    return (
      <Box className="chat-message" fontSize="13px" fontStyle="italic" color={emoteColour}>
        *{wrappedRealmText(emote.name)} {wrappedRealmText(emote.rest)}
      </Box>
    );
  }
  const colours = announcement === undefined ? undefined : legacyAnnouncementColours[announcement];
  const mentions = ownName !== undefined && name?.replace(/^\*/, '').toLowerCase() !== ownName.toLowerCase() && mentionsName(text, ownName);
  return (
    // One flow of text, so that a long message wraps under its speaker and label at the row's
    // full width; the timestamp floats to the right end of the message's last line.
    <Box
      className="chat-row"
      display="flow-root"
      fontSize="12px"
      padding="1px 4px"
      overflowWrap="anywhere"
      {...(colours ? { background: colours.background, color: colours.text, borderLeft: `4px solid ${colours.border}` } : {})}
      {...(mentions ? { fontWeight: 'bold', background: '#fff8db' } : {})}
    >
      {name !== undefined && (
        <chakra.span className="chat-name" fontWeight="bold" whiteSpace="nowrap" marginRight="4px">
          [{name}]:
        </chakra.span>
      )}
      {announcement !== undefined && (
        <chakra.span fontWeight="bold" fontSize="xs" letterSpacing="0.06em" whiteSpace="nowrap" marginRight="4px">
          {announcementLabels[announcement]}
        </chakra.span>
      )}
      {/* The speaker stands once, before the message's own text. */}
      <chakra.span className="chat-message">
        <ChatMarkdown text={text} code />
      </chakra.span>
      <chakra.span
        className="chat-message-timestamp"
        float="right"
        marginLeft="4px"
        marginTop="1px"
        fontSize="10px"
        color="#555555"
        background="#e2e2e2"
        borderRadius="4px"
        padding="0 4px"
        whiteSpace="nowrap"
      >
        {message.timestamp}
      </chakra.span>
    </Box>
  );
});

export function LegacyChat() {
  const dispatch = useDispatch();
  const messages = useClientSelector((state) => state.chat.messages);
  const active = useClientSelector((state) => state.chat.active);
  const players = useClientSelector((state) => state.players);
  const ownName = useClientSelector((state) => state.character.name);
  const playerNames = useMemo(() => joinedPlayerNames(players), [players]);
  const [input, setInput] = useState('');
  const completion = nameCompletion(input, setInput);
  const follow = scrollFollow(messages);
  markMentionsSeen();

  const { submit } = chatInputKeys(input, setInput);
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>): void => {
    completion.onTab(event);
  };
  const onKeyUp = (event: KeyboardEvent<HTMLInputElement>): void => {
    // A key that ends an input method's composition is not the player's Enter.
    if (event.key === 'Enter' && !event.nativeEvent.isComposing && input.trim() !== '') submit();
  };

  return (
    <Box layerStyle="card" className="card chat-container" border="5px solid" borderColor="highlight" display="flex" flexDirection="column">
      <Box ref={follow.ref} onScroll={follow.onScroll} className="card-body chat-messages" height="200px" flex="none" overflowY="auto" role="log">
        {messages.map((message) => (
          <LegacyChatMessage key={message.id} message={message} playerNames={playerNames} ownName={ownName} />
        ))}
        <NewMessagesButton show={follow.away} onClick={follow.toBottom} light />
      </Box>
      {active && (
        <>
          <Box paddingX="4px">
            <NameSuggestions suggestions={completion.suggestions} apply={completion.apply} color="#2b6cb0" bg="#ebf4ff" />
          </Box>
          <Box className="card-footer" display="flex" gap="4px" padding="4px">
            <chakra.input
              className="chat-field"
              aria-label="Chat message"
              value={input}
              maxLength={chatInputLength}
              onChange={(event) => setInput(event.target.value)}
              onKeyDown={onKeyDown}
              onKeyUp={onKeyUp}
              flex="1 1 auto"
              minWidth={0}
              padding="2px 6px"
              border="1px solid #a0a0a0"
              borderRadius="3px"
              background="white"
              color="black"
            />
            <Button size="sm" variant="outline" onClick={() => dispatch(clearChat())}>
              Clear
            </Button>
            <Button size="sm" colorScheme="blue" isDisabled={input === ''} onClick={submit}>
              Send
            </Button>
          </Box>
        </>
      )}
    </Box>
  );
}
