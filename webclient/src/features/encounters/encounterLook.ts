// The colours and headings of the encounter screens.
import type { Encounter } from './encounter';

export type EncounterKind = Encounter['kind'];

export interface EncounterPalette {
  readonly background: string;
  readonly border: string;
  readonly title: string;
  readonly text: string;
  readonly muted: string;
  readonly accent: string;
  readonly accentText: string;
}

export { cardSans, cardSerif } from '../cards/cardLook';

export const encounterTitles: Readonly<Record<EncounterKind, string>> = {
  ent: "The Ent's Question",
  lock: "The Dwarf's Lock",
  fragment: 'A Map Fragment',
  palantir: 'A Seeing-Stone',
  marsh: 'Lights in the Marshes',
};

export const encounterPalettes: Readonly<Record<EncounterKind, EncounterPalette>> = {
  ent: {
    background: 'radial-gradient(ellipse at top, #24301c 0%, #0f140b 75%)',
    border: 'rgba(150,180,100,0.4)',
    title: '#a8c878',
    text: '#e8ecd8',
    muted: '#9aa888',
    accent: '#8fb060',
    accentText: '#10180a',
  },
  lock: {
    background: 'radial-gradient(ellipse at top, #2c2a28 0%, #121110 75%)',
    border: 'rgba(212,170,80,0.45)',
    title: '#e0b450',
    text: '#ece6da',
    muted: '#a89c88',
    accent: '#d4a848',
    accentText: '#1a1408',
  },
  fragment: {
    background: 'linear-gradient(160deg, #e8d9b4 0%, #d6c08e 100%)',
    border: 'rgba(110,80,40,0.6)',
    title: '#6a3e18',
    text: '#2e2214',
    muted: '#6e5a3e',
    accent: '#7a4a1c',
    accentText: '#f4ead2',
  },
  palantir: {
    background: 'radial-gradient(circle at 50% 30%, #1a1e2c 0%, #06070b 70%)',
    border: 'rgba(120,140,200,0.35)',
    title: '#a8b8e8',
    text: '#e2e6f2',
    muted: '#8890a8',
    accent: '#5a6ca8',
    accentText: '#eef2ff',
  },
  marsh: {
    background: 'radial-gradient(ellipse at bottom, #0e1c22 0%, #05090b 75%)',
    border: 'rgba(140,200,220,0.3)',
    title: '#a8dce8',
    text: '#dceef2',
    muted: '#7898a0',
    accent: '#6aa8b8',
    accentText: '#061014',
  },
};

/** The label an answer button shows on an encounter screen. */
export const encounterButtonLabel = (label: string): string => (label === 'More' ? 'Continue' : label);
