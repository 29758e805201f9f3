// The chat: its text area, name suggestions, and the entry row with the icons.
import { memo, useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { clearChat } from '../../features/chat/chatSlice';
import type { ChatMessage } from '../../features/chat/chatSlice';
import { chatInputKeys } from '../../features/chat/chatInputKeys';
import { chatInputLength } from '../../features/chat/chatText';
import { markMentionsSeen } from '../../features/chat/mentionsSeen';
import { mentionsName } from '../../features/chat/mentionsName';
import { nameCompletion } from '../../features/chat/nameCompletion';
import { NameSuggestions } from '../../features/chat/NameSuggestions';
import { NewMessagesButton } from '../../features/chat/NewMessagesButton';
import { scrollFollow } from '../../features/chat/scrollFollow';
import { DeedsButton } from '../../features/deeds/DeedsButton';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { RavensButton } from '../../features/ravens/RavensButton';
import { RealmWeatherButton } from '../../features/realmSky/RealmWeatherButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import { chatLineText } from './javaText';
import { wrappedRealmText } from '../../shared/longRuns';

export const JavaChatLine = memo(function JavaChatLine({
  message,
  ownName,
}: {
  readonly message: ChatMessage;
  readonly ownName: string | undefined;
}) {
  const speaker = message.name?.replace(/^\*/, '').toLowerCase();
  const mentioned =
    ownName !== undefined && ownName !== '' && speaker !== ownName.toLowerCase() && mentionsName(message.text, ownName);
  return <div className={mentioned ? 'morj-mention' : undefined}>{wrappedRealmText(chatLineText(message))}</div>;
});

const JavaChatLines = memo(function JavaChatLines() {
  const messages = useClientSelector((state) => state.chat.messages);
  const ownName = useClientSelector((state) => state.character.name);
  const follow = scrollFollow(messages);
  markMentionsSeen();
  return (
    <div ref={follow.ref} onScroll={follow.onScroll} className="morj-ta" role="log">
      {messages.map((message) => (
        <JavaChatLine key={message.id} message={message} ownName={ownName} />
      ))}
      <NewMessagesButton show={follow.away} onClick={follow.toBottom} light />
    </div>
  );
});

export function JavaChat({ onMap }: { readonly onMap: () => void }) {
  const dispatch = useDispatch();
  const active = useClientSelector((state) => state.chat.active);
  const [entry, setEntry] = useState('');
  const completion = nameCompletion(entry, setEntry);
  const { submit: send, onKeyDown } = chatInputKeys(entry, setEntry, { completion, blankStays: true });
  return (
    <div className="morj-chat">
      <JavaChatLines />
      <NameSuggestions suggestions={completion.suggestions} apply={completion.apply} color="#003300" bg="#ffffcc" />
      <div className="morj-chatrow">
        <button type="button" className="morj-btn" onClick={() => dispatch(clearChat())}>
          Clear
        </button>
        <button type="button" className="morj-btn" disabled={!active || entry.trim() === ''} onClick={send}>
          Send
        </button>
        <input
          className="morj-entry"
          aria-label="Chat"
          maxLength={chatInputLength}
          disabled={!active}
          value={entry}
          onChange={(event) => setEntry(event.target.value)}
          onKeyDown={onKeyDown}
        />
        <div className="morj-icons">
          <RavensButton />
          <DeedsButton />
          <RealmWeatherButton />
          <button type="button" className="morj-map" title="Map" aria-label="Map" onClick={onMap}>
            🗺️
          </button>
          <ChangelogButton />
          <SettingsDialog />
        </div>
      </div>
    </div>
  );
}
