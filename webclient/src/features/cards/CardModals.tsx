// The two cards that take the whole screen: the realm's question asked on the open card, and
// the death card.
import { Button, Input, Modal, ModalBody, ModalContent, ModalOverlay } from '@chakra-ui/react';
import { useMemo, useRef, useState } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { currentPalette } from '../../shared/appearance/hooks';
import { cardMessageKey } from '../story/messagesSlice';
import { LazyEmblemArt } from './art/lazyEmblemArt';
import { shareDeath } from './cardActions';
import { alpha, cardSerif, CardViewContext, readableOn, useCardColours, useCardView } from './cardLook';
import { decodeCardMessage, splitCardText } from './cardMessage';
import { cardEmblem } from './emblemRules';
import { CardChips, notSentTooltip, shareTooltip } from './StoryCard';
import type { StoryCard } from './storyCard';
import { storyCardDeath } from './storyCardSlice';
import { wrappedRealmText } from '../../shared/longRuns';

const noMotion = 'none' as const;

/** The open card as the story list holds it now. */
function useOpenCard(): StoryCard | undefined {
  const openId = useClientSelector((state) => state.storyCard.openId);
  const entry = useClientSelector((state) =>
    openId === undefined ? undefined : state.messages.find((message) => message.startsWith(cardMessageKey(openId))),
  );
  return useMemo(() => (entry === undefined ? undefined : decodeCardMessage(entry)), [entry]);
}

function QuestionBody({ question, onAnswer, onCancel }: QuestionProps) {
  const card = useOpenCard();
  const emblem = card ? cardEmblem(card) : 'chest';
  const { accent, glow } = useCardColours(emblem);
  const { title, body } = card ? splitCardText(card) : { title: '', body: [] };
  const field = useRef<HTMLInputElement>(null);
  const [text, setText] = useState('');
  return (
    <Modal isOpen isCentered motionPreset={noMotion} onClose={onCancel} closeOnOverlayClick={false} initialFocusRef={field}>
      <ModalOverlay background="rgb(var(--mor-shadow-rgb) / .7)" />
      <ModalContent
        className="card-question"
        maxWidth="380px"
        borderRadius="16px"
        color="var(--mor-text2)"
        background={`radial-gradient(ellipse at top, ${glow}, var(--mor-card-end) 75%)`}
        border={`1px solid ${alpha(accent, '55')}`}
      >
        <ModalBody padding="18px 20px" textAlign="center" display="flex" flexDirection="column" alignItems="center" gap="8px">
          {title !== '' && (
            <div style={{ fontFamily: cardSerif, color: accent, textTransform: 'uppercase', letterSpacing: '.18em', fontSize: 12.5 }}>
              {wrappedRealmText(title)}
            </div>
          )}
          <LazyEmblemArt name={emblem} size={56} />
          {body.map((line, index) => (
            <div
              key={index}
              className="card-body"
              style={{
                fontFamily: cardSerif,
                fontSize: index === body.length - 1 ? 15 : 14,
                ...(line.includes('eyes your purse') ? { fontStyle: 'italic', opacity: 0.75 } : {}),
              }}
            >
              {wrappedRealmText(line)}
            </div>
          ))}
          <div style={{ fontFamily: cardSerif, fontSize: 17 }}>{wrappedRealmText(question)}</div>
          <CardChips chips={card?.chips ?? []} centred />
          <form
            style={{ width: '100%' }}
            onSubmit={(event) => {
              event.preventDefault();
              onAnswer(text);
            }}
          >
            <Input
              ref={field}
              aria-label={question}
              value={text}
              onChange={(event) => setText(event.target.value)}
              background="rgb(var(--mor-lo-rgb) / .4)"
              borderColor={alpha(accent, '77')}
              fontFamily={cardSerif}
              fontSize="16px"
            />
            <div style={{ display: 'flex', gap: 8, justifyContent: 'center', marginTop: 12 }}>
              <Button type="button" variant="outline" color={accent} borderColor={accent} onClick={onCancel}>
                Walk on
              </Button>
              <Button type="submit" background={accent} color="#111" _hover={{ background: accent }}>
                Answer
              </Button>
            </div>
          </form>
        </ModalBody>
      </ModalContent>
    </Modal>
  );
}

export interface QuestionProps {
  readonly question: string;
  /** Answers with the typed text, which may be empty. */
  onAnswer(text: string): void;
  onCancel(): void;
}

/** The realm's text question asked on the open story card. */
export function QuestionCard(props: QuestionProps) {
  const palette = currentPalette();
  const view = useMemo(() => ({ palette, portraits: false }), [palette]);
  return (
    <CardViewContext.Provider value={view}>
      <QuestionBody {...props} />
    </CardViewContext.Provider>
  );
}

/** The record lines and the epitaph of a death card's extra. */
export function deathRecord(extra: string): { readonly lines: readonly string[]; readonly epitaph?: string } {
  const pieces = extra.split('~').filter((piece) => piece !== '');
  if (pieces.length < 2) return { lines: pieces };
  return { lines: pieces.slice(0, -1), epitaph: pieces[pieces.length - 1] as string };
}

const deathText = '#c8ccd8';

function DeathBody({ card }: { readonly card: StoryCard }) {
  const dispatch = useDispatch();
  const { palette } = useCardView();
  const { accent, glow } = useCardColours('death');
  const [share, setShare] = useState<{ id: number; sent: boolean } | null>(null);
  const shared = share?.id === card.id && share.sent;
  const notSent = share?.id === card.id && !share.sent;
  const close = (): void => void dispatch(storyCardDeath());
  const { lines, epitaph } = deathRecord(card.extra);
  const muted = readableOn(palette, deathText);
  return (
    <Modal isOpen isCentered motionPreset={noMotion} onClose={close}>
      <ModalOverlay background="rgb(var(--mor-shadow-rgb) / .8)" />
      <ModalContent
        className="card-death"
        maxWidth="400px"
        borderRadius="16px"
        color="var(--mor-text2)"
        background={`radial-gradient(ellipse at top, ${glow}, var(--mor-card-end) 75%)`}
        border="1px solid rgba(180,185,200,.3)"
      >
        <ModalBody padding="20px 22px" textAlign="center" display="flex" flexDirection="column" alignItems="center" gap="10px">
          <div style={{ fontFamily: cardSerif, color: accent, textTransform: 'uppercase', letterSpacing: '.18em', fontSize: 12.5 }}>
            {wrappedRealmText(card.title)}
          </div>
          <LazyEmblemArt name="death" size={64} />
          {card.sub !== '' && <div style={{ fontFamily: cardSerif, fontSize: 16 }}>{wrappedRealmText(card.sub)}</div>}
          {lines.length > 0 && (
            <div
              style={{
                alignSelf: 'stretch',
                textAlign: 'left',
                fontFamily: cardSerif,
                fontSize: 14,
                lineHeight: 1.6,
                background: 'rgb(var(--mor-lo-rgb) / .3)',
                borderRadius: 8,
                padding: '8px 12px',
              }}
            >
              {lines.map((line, index) => (
                <div key={index}>{wrappedRealmText(line)}</div>
              ))}
            </div>
          )}
          {epitaph !== undefined && <div style={{ fontStyle: 'italic', fontSize: 14, color: muted }}>{wrappedRealmText(epitaph)}</div>}
          <div style={{ display: 'flex', gap: 8, alignItems: 'center', marginTop: 6 }}>
            {notSent && (
              <span role="status" style={{ fontSize: 12, color: muted }}>
                Not sent
              </span>
            )}
            {card.share === true && (
              <Button
                variant="outline"
                color={muted}
                borderColor="rgba(180,185,200,.45)"
                title={shared ? 'Shared to the forums' : notSent ? notSentTooltip : shareTooltip}
                isDisabled={shared}
                onClick={() => setShare({ id: card.id, sent: shareDeath() })}
              >
                {shared ? 'Shared' : 'Share'}
              </Button>
            )}
            <Button background="#a8adbd" color="#111318" _hover={{ background: '#a8adbd' }} onClick={close}>
              Continue
            </Button>
          </div>
        </ModalBody>
      </ModalContent>
    </Modal>
  );
}

/** The death card, while the store holds one. */
export function DeathCard() {
  const card = useClientSelector((state) => state.storyCard.death);
  const palette = currentPalette();
  const view = useMemo(() => ({ palette, portraits: false }), [palette]);
  if (!card) return null;
  return (
    <CardViewContext.Provider value={view}>
      <DeathBody card={card} />
    </CardViewContext.Provider>
  );
}
