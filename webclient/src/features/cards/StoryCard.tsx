// A story card as one entry of the Modern story: big for the great moments, small otherwise,
// with its portrait or emblem, chips, fight log, level bar and Share button.
import { memo, useMemo, useState } from 'react';
import type { CSSProperties } from 'react';
import { LazyEmblemArt } from './art/lazyEmblemArt';
import { shareCard } from './cardActions';
import { alpha, cardSans, cardSerif, readableOn, useCardColours, useCardView } from './cardLook';
import { splitCardText } from './cardMessage';
import { cardEmblem, emblemClass, isBigCard } from './emblemRules';
import { classifyFightLine, type FightLineKind } from './fightLines';
import { cardMonsterName, cardPersonName, portraitUrls, usePortrait } from './portraits';
import { RollingNumber } from './RollingNumber';
import type { Chip, ChipTone, StoryCard as StoryCardRecord } from './storyCard';
import { wrappedRealmText } from '../../shared/longRuns';

/** The text colour of each chip tone (their grounds and borders are the stylesheet's). */
export const chipText: Readonly<Record<ChipTone, string>> = { good: '#a8e09a', bad: '#f0a096', info: '#b8c8f0' };

export const fightMarks: Readonly<Record<FightLineKind, { mark: string; colour: string }>> = {
  hit: { mark: '⚔', colour: '#a8e09a' },
  hurt: { mark: '✖', colour: '#f0a096' },
  spell: { mark: '✦', colour: '#b8b0ff' },
  skill: { mark: '★', colour: '#f0d080' },
  miss: { mark: '–', colour: '#a0a4ac' },
  status: { mark: '☠', colour: '#d0a0e0' },
  plain: { mark: '', colour: '' },
};

/** The most fight lines shown before the earlier ones fold away. */
export const fightLogShown = 8;

/** A card's portrait when one has loaded, else its emblem. */
export function CardPicture({
  card,
  emblem,
  size,
  panel,
}: {
  readonly card: StoryCardRecord;
  readonly emblem: string;
  readonly size: number;
  readonly panel: boolean;
}) {
  const { portraits } = useCardView();
  const { accent } = useCardColours(emblem);
  const name = portraits ? cardMonsterName(card) || cardPersonName(card) : '';
  const urls = useMemo(() => portraitUrls(name), [name]);
  const portrait = usePortrait(urls);
  if (portrait === undefined) return <LazyEmblemArt name={emblem} size={panel ? 64 : size} />;
  const look: CSSProperties = panel
    ? { objectFit: 'cover', borderRadius: 14, border: `1px solid ${alpha(accent, '66')}`, boxShadow: `0 0 22px ${alpha(accent, '33')}` }
    : { width: 56, height: 56, objectFit: 'cover', borderRadius: '50%', border: `2px solid ${alpha(accent, '99')}` };
  return (
    <img
      className={panel ? 'card-portrait card-portrait-panel' : 'card-portrait'}
      src={portrait}
      alt={name}
      decoding="async"
      style={{ ...look, background: 'rgb(var(--mor-lo-rgb) / .35)', flex: 'none' }}
    />
  );
}

/** A row of chip pills; good chips with a roll key count up once. */
export const CardChips = memo(function CardChips({
  chips,
  centred,
  rollKey,
}: {
  readonly chips: readonly Chip[];
  readonly centred: boolean;
  readonly rollKey?: string;
}) {
  const { palette } = useCardView();
  if (chips.length === 0) return null;
  return (
    <div style={{ display: 'flex', flexWrap: 'wrap', gap: 6, justifyContent: centred ? 'center' : 'flex-start', marginTop: 5 }}>
      {chips.map((chip, index) => (
        <span key={index} className="card-chip" data-tone={chip.tone} style={{ color: readableOn(palette, chipText[chip.tone]) }}>
          {chip.tone === 'good' && rollKey !== undefined ? (
            <RollingNumber text={chip.text} rollKey={`${rollKey}:${index}:${chip.text}`} />
          ) : (
            chip.text
          )}
        </span>
      ))}
    </div>
  );
});

/** The fight, a mark and colour for each line; only the last eight until asked for more. */
function FightLog({ lines }: { readonly lines: readonly string[] }) {
  const { palette } = useCardView();
  const [all, setAll] = useState(false);
  const hidden = all ? 0 : Math.max(0, lines.length - fightLogShown);
  return (
    <div>
      {hidden > 0 && (
        <button
          type="button"
          className="card-earlier"
          onClick={() => setAll(true)}
          style={{ fontFamily: cardSans, fontSize: 11.5, opacity: 0.6, background: 'none', border: 'none', padding: 0, color: 'inherit', cursor: 'pointer' }}
        >
          {`${hidden} earlier ${hidden === 1 ? 'line' : 'lines'}...`}
        </button>
      )}
      {lines.slice(hidden).map((line, index) => {
        const kind = classifyFightLine(line);
        const { mark, colour } = fightMarks[kind];
        return (
          <div key={hidden + index} className="card-body card-fight-line" data-kind={kind}>
            <span aria-hidden="true" style={{ width: 12, flex: 'none', fontSize: 11, lineHeight: '20px' }}>
              {mark}
            </span>
            <span style={colour === '' ? { opacity: 0.9 } : { color: readableOn(palette, colour) }}>{wrappedRealmText(line)}</span>
          </div>
        );
      })}
    </div>
  );
}

/** How far a victory has carried the character toward the next level. */
function LevelBar({ card, accent }: { readonly card: StoryCardRecord; readonly accent: string }) {
  if (card.kind !== 'victory' || card.level === undefined || card.percent === undefined) return null;
  const fill = Math.min(100, Math.max(2, card.percent));
  return (
    <div className="card-level" style={{ width: '100%', marginTop: 6 }}>
      <div style={{ height: 6, borderRadius: 4, background: 'rgb(var(--mor-hi-rgb) / .08)', overflow: 'hidden' }}>
        <div
          className="card-level-fill"
          style={{ width: `${fill}%`, height: '100%', background: `linear-gradient(to right, ${alpha(accent, '99')}, ${accent})` }}
        />
      </div>
      <div style={{ display: 'flex', justifyContent: 'space-between', fontFamily: cardSans, fontSize: 10.5, opacity: 0.65, marginTop: 2 }}>
        <span>{`Level ${card.level.toLocaleString()}`}</span>
        <span>{`${card.percent}% to ${(card.level + 1).toLocaleString()}`}</span>
      </div>
    </div>
  );
}

export const shareTooltip = "Share this to the forums' Tales of the Realm";
export const notSentTooltip = 'The share was not sent: the realm is out of reach. Press to try again.';

/** Shares the card to the forums; says so when the realm could not be reached. */
function ShareButton({ card, accent }: { readonly card: StoryCardRecord; readonly accent: string }) {
  const [notSent, setNotSent] = useState(false);
  const shared = card.shared === true;
  const share = (): void => setNotSent(!shareCard(card));
  return (
    <span style={{ display: 'inline-flex', gap: 6, alignItems: 'baseline', marginTop: 4 }}>
      {notSent && !shared && (
        <span role="status" style={{ fontFamily: cardSans, fontSize: 11.5, opacity: 0.8 }}>
          Not sent
        </span>
      )}
      <button
        type="button"
        className="card-share"
        disabled={shared}
        title={shared ? 'Shared to the forums' : notSent ? notSentTooltip : shareTooltip}
        onClick={share}
        style={{
          fontFamily: cardSans,
          fontSize: 11.5,
          fontWeight: 600,
          color: accent,
          opacity: shared ? 0.45 : 0.8,
          background: 'none',
          border: 'none',
          padding: 0,
          cursor: shared ? 'default' : 'pointer',
        }}
      >
        {shared ? 'Shared' : 'Share'}
      </button>
    </span>
  );
}

function Badge({ text, accent }: { readonly text: string; readonly accent: string }) {
  return (
    <span
      className="card-badge"
      style={{
        fontFamily: cardSans,
        fontSize: 11,
        fontWeight: 700,
        textTransform: 'uppercase',
        letterSpacing: '.08em',
        color: accent,
        border: `1px solid ${alpha(accent, '88')}`,
        borderRadius: 5,
        padding: '0 5px',
      }}
    >
      {wrappedRealmText(text)}
    </span>
  );
}

/**
 * Keys for a card's lines that stay with each line as the card grows and its oldest lines go,
 * so that a new line adds one row rather than rewriting every row. A line is known by its length
 * and beginning, and by how many lines before it are known so too.
 */
export function bodyLineKeys(lines: readonly string[]): string[] {
  const seen = new Map<string, number>();
  return lines.map((line) => {
    const known = `${line.length}:${line.slice(0, 40)}`;
    const before = seen.get(known) ?? 0;
    seen.set(known, before + 1);
    return `${before}:${known}`;
  });
}

function BodyLines({ lines }: { readonly lines: readonly string[] }) {
  const keys = bodyLineKeys(lines);
  return (
    <>
      {lines.map((line, index) => (
        <div key={keys[index]} className={index === 0 ? 'card-body card-first' : 'card-body'}>
          {wrappedRealmText(line)}
        </div>
      ))}
    </>
  );
}

/** The emblem's colours as the variables of the card's stylesheet rules. */
function cardColours(accent: string, glow: string): CSSProperties {
  return {
    '--card-accent': accent,
    '--card-glow': glow,
    '--card-line': alpha(accent, '66'),
    '--card-halo': alpha(accent, '33'),
    '--card-fade': alpha(glow, 'ee'),
  } as CSSProperties;
}

/** The layout's class and, for an emblem that may name one, the emblem's. */
function cardClasses(layout: string, emblem: string): string {
  const dressed = emblemClass(emblem);
  return dressed === undefined ? layout : `${layout} ${dressed}`;
}

/** One story card as an entry of the story list. */
export const StoryCard = memo(function StoryCard({ card }: { readonly card: StoryCardRecord }) {
  const { title, body } = splitCardText(card);
  const emblem = cardEmblem(card);
  const { accent, glow } = useCardColours(emblem);
  if (title === '' && body.length === 0 && card.chips.length === 0) return null;
  const rollKey = `card${card.id}`;
  const offersShare = card.share === true;

  if (isBigCard(card)) {
    return (
      <div className={cardClasses('card-big', emblem)} data-card={card.id} style={cardColours(accent, glow)}>
        <CardPicture card={card} emblem={emblem} size={64} panel />
        <div
          className="card-title"
          style={{ fontFamily: cardSerif, color: accent, textTransform: 'uppercase', letterSpacing: '.14em', fontSize: 13 }}
        >
          {wrappedRealmText(title)}
        </div>
        {card.sub !== '' && <div style={{ fontSize: 13, opacity: 0.75 }}>{wrappedRealmText(card.sub)}</div>}
        {card.kind === 'boss' && card.extra !== '' && <Badge text={card.extra} accent={accent} />}
        <BodyLines lines={body.map((line) => line.trimStart())} />
        <CardChips chips={card.chips} centred rollKey={rollKey} />
        <LevelBar card={card} accent={accent} />
        {offersShare && <ShareButton card={card} accent={accent} />}
      </div>
    );
  }

  return (
    <div className={cardClasses('card-small', emblem)} data-card={card.id} style={cardColours(accent, glow)}>
      <CardPicture card={card} emblem={emblem} size={34} panel={false} />
      <div style={{ flex: '1 1 auto', minWidth: 0 }}>
        <div style={{ display: 'flex', flexWrap: 'wrap', alignItems: 'baseline', columnGap: 8 }}>
          <span className="card-title" style={{ fontFamily: cardSerif, fontSize: 15, fontWeight: 600, color: accent }}>
            {wrappedRealmText(title)}
          </span>
          {card.sub !== '' && <span style={{ fontSize: 12.5, opacity: 0.7 }}>{wrappedRealmText(card.sub)}</span>}
          {(card.kind === 'monster' || card.kind === 'boss') && card.extra !== '' && <Badge text={card.extra} accent={accent} />}
        </div>
        {card.kind === 'fight' ? <FightLog lines={body} /> : <BodyLines lines={body} />}
        <CardChips chips={card.chips} centred={false} rollKey={rollKey} />
        <LevelBar card={card} accent={accent} />
        {offersShare && (
          <div style={{ textAlign: 'right' }}>
            <ShareButton card={card} accent={accent} />
          </div>
        )}
      </div>
    </div>
  );
});
