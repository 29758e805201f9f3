// The ravens as a text panel: the inbox and Sent lists, reading, and writing, driven by typed
// commands as well as by clicks.
import { useEffect, useRef, useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { usePanelPrompt } from '../textmode/panelCommands';
import { TerminalCommand } from '../textmode/TerminalCommand';
import { TerminalPrompt } from '../textmode/TerminalPrompt';
import { ravenNeedsOneName, ravenNotSent, ravenSender } from './ravenSenders';
import { closeRavens } from './ravensSlice';
import type { InboxRaven, SentRaven } from './ravensSlice';
import { inboxLine, parseRavenCommand, ravenHelpLines, ravenTime, readNoteAt, sentLine } from './ravenTerminal';
import { isAnswerableName, ravenMaxLength } from './ravenText';
import { wrappedRealmText } from '../../shared/longRuns';

type Mode =
  | { readonly kind: 'list' }
  | { readonly kind: 'read'; readonly row: number }
  | { readonly kind: 'to' }
  | { readonly kind: 'text'; readonly name: string };

const listMode: Mode = { kind: 'list' };

/** The mode a fresh opening starts in: writing to a name, asking for one (" "), or the list. */
function openingMode(to: string): Mode {
  if (to.trim() !== '') return { kind: 'text', name: to.trim() };
  return to !== '' ? { kind: 'to' } : listMode;
}

export interface TerminalRavensProps {
  /** The panel's width in columns, for the list lines. */
  readonly width?: number;
}

export function TerminalRavens({ width = 100 }: TerminalRavensProps) {
  const dispatch = useDispatch();
  const ravens = useClientSelector((state) => state.ravens);
  const inRealm = useClientSelector((state) => Boolean(state.character.name));
  const chatActive = useClientSelector((state) => state.chat.active);
  const [mode, setMode] = useState<Mode>(listMode);
  const field = useRef<HTMLInputElement | null>(null);
  const sender = ravenSender();
  // Each opening asks for the inbox and starts afresh, with `to` as it was then.
  const { input, setInput, message, setMessage, help, toggleHelp, take } = usePanelPrompt(ravens.open, () => {
    sender.requestRavens();
    setMode(openingMode(ravens.to));
  });
  // Chat coming back (after a resume) asks again, and leaves a half-written raven alone.
  const wasActive = useRef(chatActive);
  useEffect(() => {
    if (chatActive && !wasActive.current && ravens.open) sender.requestRavens();
    wasActive.current = chatActive;
  }, [chatActive, ravens.open, sender]);

  const sentTab = ravens.tab === 'sent';
  const shown: readonly (InboxRaven | SentRaven)[] = sentTab ? ravens.sent : ravens.list;
  const loaded = sentTab ? ravens.sentLoaded : ravens.loaded;
  const now = Date.now();
  const close = (): void => void dispatch(closeRavens());
  const backToList = (): void => setMode(listMode);

  /** The raven of that number in the list shown (from 1), else the one being read. */
  const pick = (number: number | undefined): number | null => {
    const row = number === undefined ? (mode.kind === 'read' ? mode.row : null) : number - 1;
    return row !== null && row >= 0 && row < shown.length ? row : null;
  };
  const startWriting = (name: string | undefined): void => {
    const to = name?.trim() ?? '';
    if (to === '') setMode({ kind: 'to' });
    else if (!isAnswerableName(to)) setMessage(ravenNeedsOneName);
    else setMode({ kind: 'text', name: to });
  };
  const reply = (row: number | null): void => {
    if (row === null) return setMessage('Reply to which? (r and its number)');
    const raven = shown[row]!;
    const to = sentTab ? (raven as SentRaven).to : (raven as InboxRaven).from;
    if (!sentTab && !isAnswerableName(to)) return setMessage('That raven came from the world: there is no one to answer.');
    setMode({ kind: 'text', name: to.trim() });
  };
  const putAway = (row: number | null): void => {
    if (row === null) return setMessage('Put away which? (p and its number)');
    if (!sentTab && !ravens.caps.delete) return setMessage('This realm cannot put ravens away.');
    sender.removeRaven(shown[row]!.id, sentTab);
    setMessage(sentTab ? 'Taken off the Sent list.' : 'Put away.');
    backToList();
  };
  const putAwayRead = (): void => {
    if (sentTab || !ravens.caps.delete) return setMessage('Only read ravens in the inbox can be put away.');
    sender.putAwayReadRavens();
    setMessage('The read ravens are put away.');
  };

  const enter = (): void => {
    if (mode.kind === 'to') {
      const name = input.trim();
      if (name === '') return setMessage('Whom shall the raven fly to? (Esc to stop)');
      // A name with blanks inside would reach somebody else if cut to its first word.
      if (!isAnswerableName(name)) return setMessage(ravenNeedsOneName);
      setMessage('');
      setInput('');
      setMode({ kind: 'text', name });
      return;
    }
    if (mode.kind === 'text') {
      switch (sender.sendRaven(mode.name, input)) {
        case 'empty':
          return setMessage('Write a few words first (Esc to stop).');
        case 'recipient':
          return setMessage(ravenNeedsOneName);
        case 'notSent':
          // The draft stays for another try.
          return setMessage(ravenNotSent);
        case 'sent':
          setMessage('');
          setInput('');
          backToList();
          return;
      }
    }
    const command = take(parseRavenCommand(input), close);
    switch (command?.kind) {
      case 'back':
        return backToList();
      case 'open': {
        const row = pick(command.number);
        if (row === null) return setMessage(`No raven ${command.number} here.`);
        return setMode({ kind: 'read', row });
      }
      case 'reply':
        return reply(pick(command.number));
      case 'putAway':
        return putAway(pick(command.number));
      case 'putAwayRead':
        return putAwayRead();
      case 'tab':
        if (command.tab === 'sent' && !ravens.caps.sent) return setMessage('This realm does not keep the ravens you sent.');
        if (command.tab !== ravens.tab) sender.switchRavensTab(command.tab);
        return backToList();
      case 'new':
        return startWriting(command.to);
    }
  };
  const escape = (): void => (mode.kind === 'list' ? close() : backToList());

  const tabCommand = (tab: 'in' | 'sent', shownText: string, command: string) =>
    ravens.tab === tab ? (
      <span>{shownText}</span>
    ) : (
      <TerminalCommand
        onClick={() => {
          if (tab !== ravens.tab) sender.switchRavensTab(tab);
          backToList();
        }}
      >
        {command}
      </TerminalCommand>
    );

  let body;
  if (!inRealm) {
    body = <div className="term-line">Enter the realm with a character to read and send ravens.</div>;
  } else if (mode.kind === 'to') {
    body = <div className="term-line">New raven. To whom? (a character name)</div>;
  } else if (mode.kind === 'text') {
    body = <div className="term-line">{wrappedRealmText(`To ${mode.name}. Your message, Enter to send:`)}</div>;
  } else if (mode.kind === 'read' && shown[mode.row]) {
    const raven = shown[mode.row]!;
    const inbox = !sentTab ? (raven as InboxRaven) : null;
    const sent = sentTab ? (raven as SentRaven) : null;
    const note = sent ? readNoteAt(sent.readAt, now) : '';
    body = (
      <>
        <div className="term-line">
          <span className="term-bright">{wrappedRealmText(inbox ? `From ${inbox.from}` : `To ${sent!.to}`)}</span>
          <span className="term-dim">
            {`  ${ravenTime(raven.time, now)}`}
            {inbox?.isNew ? '  (new)' : ''}
            {note !== '' ? `  (${note})` : ''}
          </span>
        </div>
        <div className="term-line term-raven-body">{wrappedRealmText(raven.text)}</div>
        <div className="term-line">
          {(sent || isAnswerableName(inbox!.from)) && (
            <TerminalCommand onClick={() => reply(mode.row)}>{sent ? '[r] send another' : '[r] reply'}</TerminalCommand>
          )}
          {(sent || ravens.caps.delete) && (
            <TerminalCommand onClick={() => putAway(mode.row)}>{sent ? '[p] remove' : '[p] put away'}</TerminalCommand>
          )}
          <TerminalCommand onClick={backToList}>[b] back</TerminalCommand>
        </div>
      </>
    );
  } else if (!loaded) {
    body = <div className="term-line">{sentTab ? 'Looking through the ravens you sent...' : 'The ravens are flying in...'}</div>;
  } else if (shown.length === 0) {
    body = <div className="term-line">{sentTab ? "You haven't sent any ravens yet." : 'No ravens yet.'}</div>;
  } else {
    body = shown.map((raven, row) => {
      const inbox = !sentTab ? (raven as InboxRaven) : null;
      const text = inbox
        ? inboxLine(row + 1, inbox, width, now)
        : sentLine(row + 1, raven as SentRaven, width, readNoteAt((raven as SentRaven).readAt, now), now);
      return (
        <TerminalCommand key={raven.id} title="Open" className={inbox?.isNew ? 'term-bright' : undefined} onClick={() => setMode({ kind: 'read', row })}>
          {text}
        </TerminalCommand>
      );
    });
  }

  const asking = mode.kind === 'to' || mode.kind === 'text';
  const anyRead = ravens.list.some((raven) => !raven.isNew);
  const shownMessage = message !== '' ? message : ravens.result;
  const label = mode.kind === 'to' ? 'to' : mode.kind === 'text' ? `message ${input.length}/${ravenMaxLength}` : 'ravens';
  return (
    <div
      className="term-letters"
      onClick={(event) => {
        if (event.target === event.currentTarget) field.current?.focus();
      }}
    >
      <div className="term-rule">
        {'-- ravens: '}
        {tabCommand('in', '<inbox>', '[i]nbox')}
        {ravens.caps.sent && <>{' '}{tabCommand('sent', '<sent>', '[s]ent')}</>}
        {' --'}
      </div>
      <div className="term-letters-body">{body}</div>
      <div className="term-letters-keys">
        {help && ravenHelpLines.map((line) => <div key={line} className="term-line term-dim">{line}</div>)}
        {shownMessage !== '' && <div className="term-line term-bright">{wrappedRealmText(shownMessage)}</div>}
        {inRealm && !asking && (
          <div className="term-line">
            <TerminalCommand onClick={() => startWriting(undefined)}>[n]ew</TerminalCommand>
            {!sentTab && ravens.caps.delete && anyRead && <TerminalCommand onClick={putAwayRead}>[pr] put away read</TerminalCommand>}
            <TerminalCommand onClick={toggleHelp}>[?] keys</TerminalCommand>
            <TerminalCommand onClick={close}>[q] close</TerminalCommand>
          </div>
        )}
        {inRealm ? (
          <TerminalPrompt
            ref={field}
            label={label}
            value={input}
            onChange={setInput}
            onEnter={enter}
            onEscape={escape}
            maxLength={mode.kind === 'text' ? ravenMaxLength : 60}
          />
        ) : (
          <TerminalCommand onClick={close}>[q] close</TerminalCommand>
        )}
        <div className="term-line term-dim">Up to 100 ravens a day. Report misuse with /report name reason.</div>
      </div>
    </div>
  );
}
