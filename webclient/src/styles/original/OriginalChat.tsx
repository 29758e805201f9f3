// The last few chat lines and, while chat is on, the talk prompt.
import { forwardRef, memo, useState } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { chatInputKeys } from '../../features/chat/chatInputKeys';
import type { ChatMessage } from '../../features/chat/chatSlice';
import { channelNumberText } from '../../features/chat/chatText';
import { markMentionsSeen } from '../../features/chat/mentionsSeen';
import { wrappedRealmText } from '../../shared/longRuns';

const shownMessages = 4;

export function originalChatLine(message: Pick<ChatMessage, 'channel' | 'name' | 'text'>): string {
  const channel = message.channel !== undefined ? `(${channelNumberText(message.channel)}) ` : '';
  const name = message.name !== undefined && message.name !== '' ? `${message.name}: ` : '';
  return `${channel}${name}${message.text}`;
}

const ChatLines = memo(function ChatLines() {
  const messages = useClientSelector((state) => state.chat.messages);
  return (
    <>
      {messages.slice(-shownMessages).map((message) => (
        <div key={message.id} className="orig-line orig-dim">
          {wrappedRealmText(originalChatLine(message))}
        </div>
      ))}
    </>
  );
});

export const OriginalChat = forwardRef<HTMLInputElement>(function OriginalChat(_, field) {
  const active = useClientSelector((state) => state.chat.active);
  const [input, setInput] = useState('');
  // The chat is always on this screen, so a mention is seen as soon as the page is.
  markMentionsSeen();
  const { onKeyDown } = chatInputKeys(input, setInput, { escapeLeaves: true });
  return (
    <div className="orig-chat">
      <ChatLines />
      {active && (
        <div className="orig-input">
          <span>Talk&gt; </span>
          <input
            ref={field}
            maxLength={450}
            aria-label="Chat"
            spellCheck={false}
            autoComplete="off"
            value={input}
            onChange={(event) => setInput(event.target.value)}
            onKeyDown={onKeyDown}
          />
        </div>
      )}
    </div>
  );
});
