// The Modern chat panel: the messages with their speakers, channels, reactions and player
// menus, following the newest, and the input while the character may chat.
import { Box, chakra } from '@chakra-ui/react';
import { memo, useMemo, useRef, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { v } from '../../shared/appearance/palettes';
import { announcementLabels, modernAnnouncementColours } from '../../features/chat/announcements';
import { ChannelBadge, IrcTag } from '../../features/chat/ChannelBadge';
import { ChatMarkdown } from '../../features/chat/ChatMarkdown';
import type { ChatMessage } from '../../features/chat/chatSlice';
import { chatInputKeys } from '../../features/chat/chatInputKeys';
import { chatInputLength, ircSender, joinedPlayerNames, ownChannel, parseEmote } from '../../features/chat/chatText';
import { markMentionsSeen } from '../../features/chat/mentionsSeen';
import { mentionsName } from '../../features/chat/mentionsName';
import { nameCompletion } from '../../features/chat/nameCompletion';
import { NameSuggestions } from '../../features/chat/NameSuggestions';
import { ReactionChips, ReactionPicker } from '../../features/chat/Reactions';
import { reactionKey } from '../../features/chat/reactions';
import { BackToNewest, followedList, WindowedRows } from '../../features/chat/followedList';
import type { AnnouncementKind } from '../../features/chat/parseChatLine';
import { PlayerOptionsMenu } from '../../features/players/PlayerOptionsMenu';
import { modernColors, t } from './modernColors';
import { wrappedRealmText } from '../../shared/longRuns';

/** How a stored message is shown: who speaks (if anyone really does) and what is said. */
export interface ModernRowView {
  readonly irc?: string;
  /** The speaker as shown; absent for a plain line. */
  readonly speaker?: string;
  readonly text: string;
  readonly emote?: { readonly name: string; readonly rest: string };
  readonly system: boolean;
  readonly key: string;
}

/** The row's view of a message, given the names now listed and every name listed before. */
export function modernRowView(message: ChatMessage, known: (lowerName: string) => boolean): ModernRowView {
  const { name, announcement, channel } = message;
  const irc = ircSender(name);
  const real =
    irc !== undefined ||
    (name !== undefined &&
      !name.startsWith('*') &&
      (channel !== undefined || announcement !== undefined || known(name.toLowerCase())));
  let text = real ? message.text : (message.raw ?? (name !== undefined ? `${name}: ${message.text}` : message.text));
  const quoted = /^`([^`]*)`$/.exec(text.trim());
  if (quoted) text = quoted[1] as string;
  const speaker = real ? name : undefined;
  const emote = speaker === undefined && announcement === undefined ? parseEmote(text, { has: known }) : undefined;
  return {
    ...(irc !== undefined ? { irc } : {}),
    ...(speaker !== undefined ? { speaker } : {}),
    text,
    ...(emote ? { emote } : {}),
    system: announcement === undefined && speaker === undefined && !emote,
    key: reactionKey(speaker, text),
  };
}

interface ModernRowProps {
  readonly message: ChatMessage;
  /** The current players' names, lower-cased and sorted, joined by newlines. */
  readonly playerNames: string;
  /** Every name, lower-cased, that the players list has shown while the panel was up. */
  readonly everSeen: ReadonlySet<string>;
  readonly ownName: string | undefined;
  readonly ownChannel: number | undefined;
  readonly active: boolean;
  readonly onReport: (name: string) => void;
}

/** The class that gives a row the accent colour of its announcement kind. */
const accentClass = (kind: AnnouncementKind): string => `chat-accent-${kind}`;

/**
 * The rows' look, given once by the list: a long chat draws a thousand rows at once, and plain
 * elements under one stylesheet cost a fraction of styled components each computing its own.
 */
const rowStyles = {
  '.chat-row': {
    display: 'flex',
    alignItems: 'flex-start',
    gap: '6px',
    padding: '3px 6px',
    marginBottom: '2px',
  },
  // The accent of the row's kind, one class each: an inline style per row costs every row.
  '.chat-row.chat-accent': { '--chat-accent': modernColors.gold },
  ...Object.fromEntries(
    Object.entries(modernAnnouncementColours).map(([kind, colour]) => [`.chat-row.${accentClass(kind as AnnouncementKind)}`, { '--chat-accent': colour }]),
  ),
  '.chat-row.chat-mention': { borderRadius: '6px', background: t('goldRgb', 0.12), borderLeft: `3px solid ${modernColors.gold}` },
  '.chat-stripe': { flex: 'none', width: '3px', alignSelf: 'stretch', borderRadius: '2px', background: 'var(--chat-accent)' },
  '.chat-body': { flex: '1 1 auto', minWidth: 0 },
  '.chat-kind': { fontSize: '10px', fontWeight: 'bold', letterSpacing: '0.12em', textTransform: 'uppercase', color: 'var(--chat-accent)' },
  '.chat-text': { fontFamily: modernColors.serif, fontSize: '14px', color: modernColors.parchment, overflowWrap: 'anywhere' },
  '.chat-text.chat-system': { fontSize: '13px', fontStyle: 'italic', color: modernColors.faded },
  '.chat-speaker': { fontWeight: 'bold', fontSize: '12px', color: 'var(--chat-accent)', marginRight: '6px', whiteSpace: 'nowrap' },
  '.chat-emote': { fontStyle: 'italic', color: v('action') },
  '.chat-tools': { flex: 'none', display: 'flex', alignItems: 'center', color: modernColors.faded },
  '.chat-row .chat-row-tools': { opacity: 0.35 },
  '.chat-row .chat-row-menu': { visibility: 'hidden' },
  '.chat-row:hover .chat-row-tools, .chat-row:focus-within .chat-row-tools': { opacity: 1 },
  '.chat-row:hover .chat-row-menu, .chat-row:focus-within .chat-row-menu': { visibility: 'visible' },
  '@media (hover: hover)': { '.chat-row .chat-row-tools': { opacity: 0 } },
} as const;

// The list keeps the reader's row in place itself when rows above it change, in every engine.
const listStyles = { overflowAnchor: 'none', ...rowStyles } as const;

/** A chat row's height until the list has measured some. */
const chatRowEstimate = 28;

export const ModernChatMessage = memo(function ModernChatMessage(props: ModernRowProps) {
  const { message, playerNames, everSeen, ownName, active, onReport } = props;
  const view = useMemo(() => {
    const listed = new Set(playerNames.split('\n'));
    return modernRowView(message, (lower) => listed.has(lower) || everSeen.has(lower));
  }, [message, playerNames, everSeen]);
  const { announcement } = message;
  const accent = announcement === undefined ? 'chat-accent' : accentClass(announcement);
  const speakerName = view.speaker?.replace(/^\*/, '');
  const mentions =
    ownName !== undefined &&
    ownName !== '' &&
    speakerName?.toLowerCase() !== ownName.toLowerCase() &&
    mentionsName(view.text, ownName);
  const withMenu = view.speaker !== undefined && announcement === undefined && view.irc === undefined;
  const withPicker = active && view.irc === undefined && (view.speaker !== undefined || view.emote !== undefined);

  return (
    <div className={mentions ? `chat-row chat-mention ${accent}` : `chat-row ${accent}`}>
      {announcement !== undefined && <div className="chat-stripe" />}
      <div className="chat-body">
        {announcement !== undefined && <div className="chat-kind">{announcementLabels[announcement]}</div>}
        <div className={view.system ? 'chat-text chat-system' : 'chat-text'}>
          {view.speaker !== undefined && (
            <span className="chat-speaker">
              {view.irc ?? view.speaker}
              {view.irc !== undefined && <IrcTag />}
              {announcement === undefined && <ChannelBadge n={message.channel ?? props.ownChannel} mine={props.ownChannel} />}
            </span>
          )}
          {view.emote ? (
            <span className="chat-emote">
              *{wrappedRealmText(view.emote.name)} {wrappedRealmText(view.emote.rest)}
              <ChannelBadge n={message.channel} mine={props.ownChannel} />
            </span>
          ) : (
            <ChatMarkdown text={view.text} />
          )}
        </div>
        {view.irc === undefined && <ReactionChips reactionKey={view.key} />}
      </div>
      {(withPicker || withMenu) && (
        <div className="chat-tools">
          {withPicker && (
            <div className="chat-row-tools">
              <ReactionPicker reactionKey={view.key} />
            </div>
          )}
          {withMenu && view.speaker !== undefined && (
            <div className="chat-row-menu">
              <PlayerOptionsMenu name={view.speaker} onReport={onReport} />
            </div>
          )}
        </div>
      )}
    </div>
  );
});

export function ModernChatInput({ input, setInput }: { readonly input: string; readonly setInput: (text: string) => void }) {
  const completion = nameCompletion(input, setInput);
  const { submit, onKeyDown } = chatInputKeys(input, setInput, { completion, composingEnterWaits: true });
  return (
    <Box flex="none" marginTop="6px">
      <NameSuggestions suggestions={completion.suggestions} apply={completion.apply} />
      <Box display="flex" gap="6px">
        <chakra.input
          aria-label="Chat message"
          placeholder="Say something…"
          value={input}
          maxLength={chatInputLength}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={onKeyDown}
          flex="1 1 auto"
          minWidth={0}
          height="32px"
          padding="0 10px"
          fontSize="14px"
          borderRadius="8px"
          border={`1px solid ${t('goldRgb', 0.3)}`}
          background={t('nightRgb', 0.6)}
          color={modernColors.parchment}
          _placeholder={{ color: modernColors.faded }}
          _focus={{ outline: 'none', borderColor: modernColors.gold }}
        />
        <chakra.button
          type="button"
          onClick={submit}
          disabled={input === ''}
          height="32px"
          padding="0 14px"
          borderRadius="8px"
          fontSize="13px"
          fontWeight="bold"
          color={modernColors.gold}
          border={`1px solid ${t('goldRgb', 0.45)}`}
          background={t('goldRgb', 0.12)}
          _disabled={{ opacity: 0.45, cursor: 'default' }}
        >
          Send
        </chakra.button>
      </Box>
    </Box>
  );
}

export function ModernChat({ onReport }: { readonly onReport: (name: string) => void }) {
  const messages = useClientSelector((state) => state.chat.messages);
  const active = useClientSelector((state) => state.chat.active);
  const players = useClientSelector((state) => state.players);
  const ownName = useClientSelector((state) => state.character.name);
  const [input, setInput] = useState('');
  const everSeen = useRef(new Set<string>()).current;
  const playerNames = useMemo(() => {
    for (const player of players) everSeen.add(player.name.toLowerCase());
    return joinedPlayerNames(players);
  }, [players, everSeen]);
  const mine = useMemo(() => ownChannel(players, ownName), [players, ownName]);
  const ids = useMemo(() => messages.map((message) => message.id), [messages]);
  const { follow, rows } = followedList(messages, ids, chatRowEstimate);
  const { start, end } = rows.range;
  markMentionsSeen();

  return (
    <Box display="flex" flexDirection="column" flex="1 1 auto" minHeight={0}>
      <Box
        ref={follow.ref}
        onScroll={rows.onScroll}
        className="modern-chat"
        role="log"
        aria-label="Chat"
        flex="1 1 auto"
        minHeight={0}
        overflowY="auto"
        display="flex"
        flexDirection="column"
        sx={listStyles}
      >
        {/* The rows flow as blocks inside one box that the column pushes to the bottom: a new
            row then lays out alone, where a thousand flex items would be measured again. Only
            the rows in view are drawn; blank space stands for the others. */}
        <Box ref={rows.blockRef} marginTop="auto" flex="none">
          <WindowedRows range={rows.range}>
            {messages.slice(start, end).map((message) => (
              <ModernChatMessage
                key={message.id}
                message={message}
                playerNames={playerNames}
                everSeen={everSeen}
                ownName={ownName}
                ownChannel={mine}
                active={active}
                onReport={onReport}
              />
            ))}
          </WindowedRows>
        </Box>
        <BackToNewest follow={follow} />
      </Box>
      {active && <ModernChatInput input={input} setInput={setInput} />}
    </Box>
  );
}
