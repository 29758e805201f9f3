// The chat as terminal lines with the "say>" prompt.
import { memo, useMemo, useState } from 'react';
import type { Ref } from 'react';
import { forwardRef } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import type { ChatMessage, Reactions } from '../../features/chat/chatSlice';
import { chatInputKeys } from '../../features/chat/chatInputKeys';
import { channelNumberText, chatInputLength, ownChannel, parseEmote } from '../../features/chat/chatText';
import { markMentionsSeen } from '../../features/chat/mentionsSeen';
import { mentionsName } from '../../features/chat/mentionsName';
import { nameCompletion } from '../../features/chat/nameCompletion';
import { NewMessagesButton } from '../../features/chat/NewMessagesButton';
import { reactionCodes, reactionKey } from '../../features/chat/reactions';
import { scrollFollow } from '../../features/chat/scrollFollow';
import { wrappedRealmText } from '../../shared/longRuns';

/** Each reaction that has names, as its emoji and count, in the table's order. */
export function reactionCounts(reactions: Reactions, message: Pick<ChatMessage, 'name' | 'text'>): string {
  const byCode = reactions.get(reactionKey(message.name, message.text));
  if (!byCode) return '';
  return reactionCodes
    .flatMap(({ code, emoji }) => {
      const names = byCode.get(code);
      return names && names.length > 0 ? [`${emoji}${names.length}`] : [];
    })
    .join(' ');
}

interface ChatLineProps {
  readonly message: ChatMessage;
  /** The players' names, lower-cased. */
  readonly known: ReadonlySet<string>;
  readonly ownName: string | undefined;
  readonly channel: number | undefined;
  readonly reactions: string;
}

export const TerminalChatLine = memo(function TerminalChatLine({ message, known, ownName, channel, reactions }: ChatLineProps) {
  const { name, text, announcement } = message;
  const keepsName =
    name !== undefined &&
    !name.startsWith('*') &&
    (message.channel !== undefined || announcement !== undefined || known.has(name.toLowerCase()));
  const plain = message.raw ?? (name !== undefined ? `${name}: ${text}` : text);
  if (announcement === undefined && parseEmote(plain, known)) {
    return <div className="term-text term-bright term-emote">{wrappedRealmText(plain)}</div>;
  }
  const mentioned =
    ownName !== undefined && name?.replace(/^\*/, '').toLowerCase() !== ownName.toLowerCase() && mentionsName(text, ownName);
  const classes = ['term-text'];
  if (mentioned) classes.push('term-mention');
  if (mentioned || announcement !== undefined) classes.push('term-bright');
  const shownChannel = announcement === undefined ? (message.channel ?? channel) : undefined;
  return (
    <div className={classes.join(' ')}>
      {announcement !== undefined && `[${announcement}] `}
      {keepsName ? (
        <>
          <span className="term-bright">
            {shownChannel !== undefined ? `[${channelNumberText(shownChannel)}] ` : ''}
            {wrappedRealmText(`${name}: `)}
          </span>
          {wrappedRealmText(text)}
        </>
      ) : (
        wrappedRealmText(plain)
      )}
      {reactions !== '' && <span className="term-dim">{`  ${reactions}`}</span>}
    </div>
  );
});

const ChatLines = memo(function ChatLines() {
  const messages = useClientSelector((state) => state.chat.messages);
  const reactions = useClientSelector((state) => state.chat.reactions);
  const players = useClientSelector((state) => state.players);
  const ownName = useClientSelector((state) => state.character.name);
  const known = useMemo(() => new Set(players.map((player) => player.name.toLowerCase())), [players]);
  const channel = useMemo(() => ownChannel(players, ownName), [players, ownName]);
  const follow = scrollFollow(messages, 48);
  return (
    <div ref={follow.ref} onScroll={follow.onScroll} className="term-chat-lines" role="log">
      {messages.map((message) => (
        <TerminalChatLine
          key={message.id}
          message={message}
          known={known}
          ownName={ownName}
          channel={channel}
          reactions={reactionCounts(reactions, message)}
        />
      ))}
      <NewMessagesButton show={follow.away} onClick={follow.toBottom} />
    </div>
  );
});

function SayPrompt({ field }: { readonly field: Ref<HTMLInputElement> }) {
  const [input, setInput] = useState('');
  const completion = nameCompletion(input, setInput);
  const { onKeyDown } = chatInputKeys(input, setInput, { completion, escapeLeaves: true });
  return (
    <>
      {completion.suggestions.length > 0 && (
        <div className="term-dim">{wrappedRealmText(`names: ${completion.suggestions.join('  ')}  (Tab)`)}</div>
      )}
      <div className="term-input">
        <span>say&gt; </span>
        <input
          ref={field}
          aria-label="Chat"
          maxLength={chatInputLength}
          spellCheck={false}
          autoComplete="off"
          value={input}
          onChange={(event) => setInput(event.target.value)}
          onKeyDown={onKeyDown}
        />
      </div>
    </>
  );
}

export const TerminalChat = forwardRef<HTMLInputElement>(function TerminalChat(_, field) {
  const active = useClientSelector((state) => state.chat.active);
  markMentionsSeen();
  return (
    <div className="term-chat">
      <div className="term-rule">-- chat --</div>
      <ChatLines />
      {active && <SayPrompt field={field} />}
    </div>
  );
});
