// How each announcement kind is named and coloured.
import { v } from '../../shared/appearance/palettes';
import type { AnnouncementKind } from './parseChatLine';

export const announcementLabels: Readonly<Record<AnnouncementKind, string>> = Object.freeze({
  staff: 'Staff announcement',
  valar: 'Valar proclamation',
  deed: 'Deed earned',
  grail: 'Grail triumph',
  project: 'Staff projection',
  proclaim: 'Staff Proclamation',
  king: 'The Crown',
  steward: 'The Steward',
  council: 'Council of the Wise',
});

export interface LegacyAnnouncementColours {
  readonly background: string;
  readonly text: string;
  readonly border: string;
}

export const legacyAnnouncementColours: Readonly<Record<AnnouncementKind, LegacyAnnouncementColours>> = Object.freeze({
  staff: { background: '#edf2ff', text: '#243c78', border: '#7185c9' },
  valar: { background: '#e5f7f2', text: '#185743', border: '#3a9878' },
  deed: { background: '#fff5d6', text: '#664900', border: '#c99726' },
  grail: { background: '#f5eaff', text: '#5d2875', border: '#a66ac2' },
  project: { background: '#e8f6fd', text: '#164e6b', border: '#4ba3cf' },
  proclaim: { background: '#fdeee8', text: '#7a2e14', border: '#d4683f' },
  king: { background: '#fbe9ec', text: '#701f2e', border: '#c24a5f' },
  steward: { background: '#ecf6e7', text: '#2e5a1f', border: '#69a653' },
  council: { background: '#f3eefb', text: '#4b3470', border: '#9a7cc9' },
});

export const modernAnnouncementColours: Readonly<Record<AnnouncementKind, string>> = Object.freeze({
  staff: v('staff'),
  valar: v('valar'),
  deed: v('gold'),
  grail: v('grail'),
  project: v('project'),
  proclaim: v('proclaim'),
  king: v('king'),
  steward: v('steward'),
  council: v('council'),
});
