// The ravens: the inbox and the Sent list with read receipts, and the form of a new raven.
import {
  Box,
  Button,
  chakra,
  Input,
  Modal,
  ModalBody,
  ModalContent,
  ModalFooter,
  ModalHeader,
  ModalOverlay,
  Textarea,
} from '@chakra-ui/react';
import { useEffect, useRef, useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { ledgerLook, type LedgerLook, type LedgerLookName } from '../dialogs/ledgerLook';
import { ravenNeedsOneName, ravenNotSent, ravenSender } from './ravenSenders';
import { isAnswerableName, ravenDate, ravenMaxLength, readReceiptText } from './ravenText';
import { closeRavens, type InboxRaven, type RavensState, type SentRaven } from './ravensSlice';
import { wrappedRealmText } from '../../shared/longRuns';

interface Draft {
  readonly shown: boolean;
  readonly to: string;
  readonly text: string;
  /** Why the last send did not go, shown under the form. */
  readonly problem: string;
}

const noDraft: Draft = { shown: false, to: '', text: '', problem: '' };

function RavenForm({ draft, setDraft, look }: { draft: Draft; setDraft: (draft: Draft) => void; look: LedgerLook }) {
  const send = (): void => {
    const outcome = ravenSender().sendRaven(draft.to, draft.text);
    if (outcome === 'sent') setDraft({ ...draft, shown: false, text: '', problem: '' });
    else if (outcome === 'recipient') setDraft({ ...draft, problem: ravenNeedsOneName });
    else if (outcome === 'notSent') setDraft({ ...draft, problem: ravenNotSent });
  };
  const ready = draft.to.trim() !== '' && draft.text.trim() !== '';
  return (
    <Box as="form" className="raven-form" background={look.card} borderRadius="10px" padding="12px" onSubmit={(event: { preventDefault(): void }) => {
      event.preventDefault();
      if (ready) send();
    }}>
      <chakra.h3 fontFamily={look.serif} color={look.goldLight} fontSize="16px" marginBottom="8px">
        Send a raven
      </chakra.h3>
      <Input
        size="sm"
        marginBottom="8px"
        placeholder="To (character name)"
        value={draft.to}
        borderColor={look.faintBorder}
        onChange={(event) => setDraft({ ...draft, to: event.target.value, problem: '' })}
      />
      <Textarea
        size="sm"
        rows={3}
        placeholder="Your message..."
        maxLength={ravenMaxLength}
        value={draft.text}
        borderColor={look.faintBorder}
        onChange={(event) => setDraft({ ...draft, text: event.target.value, problem: '' })}
      />
      <chakra.div fontSize="12px" color={look.faded} textAlign="right">
        {draft.text.length} / {ravenMaxLength}
      </chakra.div>
      {draft.problem !== '' && (
        <chakra.p role="alert" fontSize="13px" color="#cc3d38" marginY="4px">
          {draft.problem}
        </chakra.p>
      )}
      <Box display="flex" justifyContent="flex-end" gap="8px" marginTop="6px">
        <Button size="sm" variant="ghost" color={look.faded} {...look.buttonStates} onClick={() => setDraft({ ...draft, shown: false, problem: '' })}>
          Cancel
        </Button>
        <Button size="sm" type="submit" colorScheme="yellow" isDisabled={!ready}>
          Send raven
        </Button>
      </Box>
    </Box>
  );
}

interface RavenCardProps {
  readonly look: LedgerLook;
  readonly isNew?: boolean;
  /** "From" or "To", before the other writer's name. */
  readonly way: string;
  readonly who: string;
  readonly afterWho?: React.ReactNode;
  readonly time: number;
  readonly text: string;
  /** The row of actions under the letter. */
  readonly children: React.ReactNode;
}

function RavenCard({ look, isNew, way, who, afterWho, time, text, children }: RavenCardProps) {
  return (
    <Box
      className="raven-card"
      background={look.card}
      borderRadius="8px"
      padding="10px 12px"
      borderLeft="3px solid"
      borderLeftColor={isNew ? look.gold : 'transparent'}
      borderBottom={`1px solid ${look.faintBorder}`}
    >
      <Box display="flex" justifyContent="space-between" gap="8px">
        <span>
          {`${way} `}
          <chakra.strong color={look.goldLight}>{wrappedRealmText(who)}</chakra.strong>
          {afterWho}
        </span>
        <chakra.span fontSize="12px" color={look.faded}>
          {ravenDate(time)}
        </chakra.span>
      </Box>
      <chakra.p whiteSpace="pre-wrap" marginY="4px">
        {wrappedRealmText(text)}
      </chakra.p>
      {children}
    </Box>
  );
}

const smallButton = { size: 'xs', variant: 'outline' } as const;

function SentList({ ravens, look, write }: { ravens: RavensState; look: LedgerLook; write: (to: string) => void }) {
  if (!ravens.sentLoaded) return <chakra.p color={look.faded}>Looking through the ravens you sent…</chakra.p>;
  if (ravens.sent.length === 0) return <chakra.p color={look.faded}>You haven&apos;t sent any ravens yet.</chakra.p>;
  return (
    <>
      {ravens.sent.map((raven: SentRaven) => (
        <RavenCard key={raven.id} look={look} way="To" who={raven.to} time={raven.time} text={raven.text}>
          <Box display="flex" alignItems="center" gap="8px" fontSize="12px">
            {raven.readAt !== undefined &&
              (raven.readAt > 0 ? (
                <chakra.span
                  color={look.green}
                  title={`${readReceiptText(raven.readAt, Date.now())} (${new Date(raven.readAt * 1000).toLocaleString()})`}
                >
                  ✓ Read
                </chakra.span>
              ) : (
                <chakra.span color={look.faded}>Not read yet</chakra.span>
              ))}
            <Box flex="1" />
            <Button {...smallButton} {...look.buttonStates} onClick={() => write(raven.to)}>
              Send another
            </Button>
            <Button {...smallButton} {...look.buttonStates} onClick={() => ravenSender().removeRaven(raven.id, true)}>
              Remove
            </Button>
          </Box>
        </RavenCard>
      ))}
    </>
  );
}

function Inbox({ ravens, look, write }: { ravens: RavensState; look: LedgerLook; write: (to: string) => void }) {
  if (!ravens.loaded) return <chakra.p color={look.faded}>The ravens are flying in…</chakra.p>;
  if (ravens.list.length === 0) return <chakra.p color={look.faded}>No ravens yet.</chakra.p>;
  return (
    <>
      {ravens.list.map((raven: InboxRaven) => (
        <RavenCard
          key={raven.id}
          look={look}
          isNew={raven.isNew}
          way="From"
          who={raven.from}
          afterWho={raven.isNew && <chakra.span color={look.gold}> · new</chakra.span>}
          time={raven.time}
          text={raven.text}
        >
          <Box display="flex" justifyContent="flex-end" gap="8px">
            {isAnswerableName(raven.from) && (
              <Button {...smallButton} {...look.buttonStates} onClick={() => write(raven.from.trim())}>
                Reply
              </Button>
            )}
            {ravens.caps.delete && (
              <Button {...smallButton} {...look.buttonStates} onClick={() => ravenSender().removeRaven(raven.id, false)}>
                Put away
              </Button>
            )}
          </Box>
        </RavenCard>
      ))}
    </>
  );
}

function Tabs({ ravens, look }: { ravens: RavensState; look: LedgerLook }) {
  const tab = (value: 'in' | 'sent', label: string) => (
    <Button
      role="tab"
      aria-selected={ravens.tab === value}
      size="sm"
      colorScheme="yellow"
      variant={ravens.tab === value ? 'solid' : 'outline'}
      onClick={() => {
        if (ravens.tab !== value) ravenSender().switchRavensTab(value);
      }}
    >
      {label}
    </Button>
  );
  const canPutAway = ravens.tab === 'in' && ravens.caps.delete && ravens.list.some((raven) => !raven.isNew);
  return (
    <Box display="flex" alignItems="center" gap="6px" marginY="10px">
      <Box role="tablist" aria-label="Ravens" display="flex" gap="6px">
        {tab('in', 'Inbox')}
        {tab('sent', 'Sent')}
      </Box>
      <Box flex="1" />
      {canPutAway && (
        <Button size="xs" variant="ghost" color={look.faded} {...look.buttonStates} onClick={() => ravenSender().putAwayReadRavens()}>
          Put away read ravens
        </Button>
      )}
    </Box>
  );
}

export function RavensDialog({ look: lookName }: { look?: LedgerLookName }) {
  const ravens = useClientSelector((state) => state.ravens);
  const active = useClientSelector((state) => state.chat.active);
  const dispatch = useDispatch();
  const [draft, setDraft] = useState<Draft>(noDraft);
  /** The recipient the form was last started from; null until the dialog opens. */
  const startedWith = useRef<string | null>(null);

  useEffect(() => {
    if (!ravens.open) {
      startedWith.current = null;
      return;
    }
    if (!active) return;
    ravenSender().requestRavens();
    // An opening starts the form from the recipient it was opened with. Chat coming back while
    // the dialog is open (a resume does this) keeps a half-written raven.
    if (startedWith.current !== ravens.to) {
      startedWith.current = ravens.to;
      setDraft({ shown: ravens.to !== '', to: ravens.to.trim(), text: '', problem: '' });
    }
  }, [ravens.open, ravens.to, active]);

  if (!ravens.open) return null;
  const look = ledgerLook(lookName, 0.5);
  const close = (): void => {
    dispatch(closeRavens());
  };
  const write = (to: string): void => setDraft({ shown: true, to, text: '', problem: '' });
  return (
    <Modal isOpen onClose={close} isCentered size="lg" scrollBehavior="inside">
      <ModalOverlay backdropFilter="blur(3px)" />
      <ModalContent className="ravens-dialog" background={look.background} color={look.text} fontFamily={look.serif}>
        <ModalHeader color={look.heading} letterSpacing="0.12em" textTransform="uppercase" fontSize="16px">
          ✉️ Ravens
        </ModalHeader>
        <ModalBody>
          {!active ? (
            <chakra.p>Enter the realm with a character to read and send ravens.</chakra.p>
          ) : (
            <>
              {draft.shown ? (
                <RavenForm draft={draft} setDraft={setDraft} look={look} />
              ) : (
                <Box display="flex" alignItems="center" justifyContent="space-between" gap="8px">
                  <chakra.p fontSize="14px" color={ravens.result === '' ? look.faded : look.text}>
                    {ravens.result === '' ? 'Ravens reach other adventurers even when they are away.' : wrappedRealmText(ravens.result)}
                  </chakra.p>
                  <Button size="sm" colorScheme="yellow" flex="none" onClick={() => write('')}>
                    New raven
                  </Button>
                </Box>
              )}
              {ravens.caps.sent ? <Tabs ravens={ravens} look={look} /> : <Box height="10px" />}
              <Box display="flex" flexDirection="column" gap="8px">
                {ravens.caps.sent && ravens.tab === 'sent' ? (
                  <SentList ravens={ravens} look={look} write={write} />
                ) : (
                  <Inbox ravens={ravens} look={look} write={write} />
                )}
              </Box>
            </>
          )}
        </ModalBody>
        <ModalFooter justifyContent="space-between" gap="12px">
          <chakra.span fontSize="12px" color={look.faded}>
            Up to 100 ravens a day. Report misuse with /report name reason.
          </chakra.span>
          <Button variant="outline" size="sm" borderColor={look.faintBorder} color={look.text} {...look.buttonStates} onClick={close}>
            Close
          </Button>
        </ModalFooter>
      </ModalContent>
    </Modal>
  );
}
