// Playing cards drawn over a 70 by 98 box: faces with pips, court cards with their devices, and
// the back.
import { Box } from '@chakra-ui/react';
import type { PlayingCard as Card, Suit } from './tableLine';

const rankLetters: Readonly<Record<number, string>> = { 1: 'A', 11: 'J', 12: 'Q', 13: 'K' };

export function rankLetter(rank: number): string {
  if (rank >= 2 && rank <= 10) return String(rank);
  return rankLetters[rank] ?? '?';
}

const suitSymbols: Readonly<Record<string, string>> = { s: '♠', h: '♥', d: '♦', c: '♣' };
const suitNames: Readonly<Record<string, string>> = { s: 'spades', h: 'hearts', d: 'diamonds', c: 'clubs' };

export const suitSymbol = (suit: string): string => suitSymbols[suit] ?? '♠';
export const suitColour = (suit: string): string => (suit === 'h' || suit === 'd' ? '#b8262a' : '#1c1c22');

/** Where the pips of ranks 2 to 10 sit, as fractions across and down a 38 by 66 area. */
export const pipLayouts: Readonly<Record<number, readonly (readonly [number, number])[]>> = {
  2: [[0.5, 0.15], [0.5, 0.85]],
  3: [[0.5, 0.15], [0.5, 0.5], [0.5, 0.85]],
  4: [[0.25, 0.15], [0.75, 0.15], [0.25, 0.85], [0.75, 0.85]],
  5: [[0.25, 0.15], [0.75, 0.15], [0.5, 0.5], [0.25, 0.85], [0.75, 0.85]],
  6: [[0.25, 0.15], [0.75, 0.15], [0.25, 0.5], [0.75, 0.5], [0.25, 0.85], [0.75, 0.85]],
  7: [[0.25, 0.15], [0.75, 0.15], [0.5, 0.32], [0.25, 0.5], [0.75, 0.5], [0.25, 0.85], [0.75, 0.85]],
  8: [[0.25, 0.15], [0.75, 0.15], [0.5, 0.32], [0.25, 0.5], [0.75, 0.5], [0.5, 0.68], [0.25, 0.85], [0.75, 0.85]],
  9: [[0.25, 0.15], [0.75, 0.15], [0.25, 0.38], [0.75, 0.38], [0.5, 0.5], [0.25, 0.62], [0.75, 0.62], [0.25, 0.85], [0.75, 0.85]],
  10: [[0.25, 0.15], [0.75, 0.15], [0.5, 0.27], [0.25, 0.38], [0.75, 0.38], [0.25, 0.62], [0.75, 0.62], [0.5, 0.73], [0.25, 0.85], [0.75, 0.85]],
};

/** A pip's place: x = 16 + 38 × across, baseline 16 + 66 × down + 5; below .55 down it is upside down. */
export function pipPlace(across: number, down: number): { x: number; y: number; flipped: boolean } {
  return { x: 16 + 38 * across, y: 16 + 66 * down + 5, flipped: down > 0.55 };
}

const faceFont = { fontFamily: 'Georgia, serif', fontWeight: 'bold' } as const;

function CourtDevice({ rank }: { rank: number }) {
  if (rank === 13) {
    return <path d="M24,40 L27,30 L31,36 L35,27 L39,36 L43,30 L46,40 Z" fill="#d8b04a" stroke="#7a5a18" strokeWidth={1} />;
  }
  if (rank === 12) return <ellipse cx={35} cy={36} rx={9} ry={4} fill="none" stroke="#d8b04a" strokeWidth={2.5} />;
  return (
    <g>
      <path d="M25,42 Q35,26 45,42 Z" fill="#d8b04a" stroke="#7a5a18" strokeWidth={1} />
      <path d="M44,40 Q52,28 47,22" fill="none" stroke="#7a5a18" strokeWidth={1.5} />
    </g>
  );
}

function CardFace({ card }: { card: Card }) {
  const colour = suitColour(card.suit);
  const letter = rankLetter(card.rank);
  const symbol = suitSymbol(card.suit);
  const corner = (
    <>
      <text x={6} y={15} fontSize={13} {...faceFont}>
        {letter}
      </text>
      <text x={6} y={27} fontSize={11} {...faceFont}>
        {symbol}
      </text>
    </>
  );
  return (
    <g fill={colour}>
      <rect x={0.5} y={0.5} width={69} height={97} rx={6} fill="#fbf8f0" stroke="#8a7a58" />
      {corner}
      <g transform="rotate(180 35 49)">{corner}</g>
      {card.rank === 1 && (
        <text x={35} y={62} fontSize={38} textAnchor="middle" {...faceFont}>
          {symbol}
        </text>
      )}
      {(pipLayouts[card.rank] ?? []).map(([across, down], index) => {
        const { x, y, flipped } = pipPlace(across, down);
        return (
          <text
            key={index}
            x={x}
            y={y}
            fontSize={13}
            textAnchor="middle"
            transform={flipped ? `rotate(180 ${x} ${y - 5})` : undefined}
            {...faceFont}
          >
            {symbol}
          </text>
        );
      })}
      {card.rank >= 11 && card.rank <= 13 && (
        <>
          <rect x={16} y={18} width={38} height={62} rx={4} fill="none" stroke={colour} opacity={0.6} />
          <CourtDevice rank={card.rank} />
          <text x={35} y={60} fontSize={11} textAnchor="middle" {...faceFont}>
            {symbol}
          </text>
          <text x={35} y={76} fontSize={22} textAnchor="middle" {...faceFont}>
            {letter}
          </text>
        </>
      )}
    </g>
  );
}

function CardBack() {
  return (
    <g>
      <rect x={0.5} y={0.5} width={69} height={97} rx={6} fill="#f4eee0" stroke="#7a6a48" />
      <rect x={4} y={4} width={62} height={90} rx={4} fill="#173a2c" stroke="#c9a85a" />
      <g fill="none" stroke="#c9a85a" opacity={0.9}>
        <circle cx={35} cy={49} r={9} />
        {[[0, -14], [14, 0], [0, 14], [-14, 0]].map(([dx, dy]) => (
          <circle key={`${dx},${dy}`} cx={35 + (dx ?? 0)} cy={49 + (dy ?? 0)} r={4} />
        ))}
        <path d="M29,24 L35,16 L41,24" />
        <path d="M29,74 L35,82 L41,74" />
      </g>
      <circle cx={35} cy={49} r={2.5} fill="#e8cf86" />
    </g>
  );
}

/** What assistive technology reads for a card. */
export const playingCardLabel = (card: Card): string =>
  card.rank === 0 ? 'a card face down' : `${rankLetter(card.rank)} of ${suitNames[card.suit as Suit] ?? 'spades'}`;

export function PlayingCard({ card }: { card: Card }) {
  return (
    <Box as="span" display="inline-block" filter="drop-shadow(0 3px 5px rgba(0,0,0,.45))" lineHeight={0}>
      <svg width={64} height={Math.round((64 * 98) / 70)} viewBox="0 0 70 98" role="img" aria-label={playingCardLabel(card)}>
        {card.rank === 0 ? <CardBack /> : <CardFace card={card} />}
      </svg>
    </Box>
  );
}
