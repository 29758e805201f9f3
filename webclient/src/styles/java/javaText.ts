// The Java style's texts and figures: its pictures, the bar colours and the chat and user rows.
import type { ChatMessage } from '../../features/chat/chatSlice';
import { channelNumberText } from '../../features/chat/chatText';
import type { DialogData } from '../../features/dialogs/dialogSlice';

export const javaImage = (name: string): string => `./morclient/${name}`;

/** A value read as a number: 0 when it is missing or not a number. */
export function javaNumber(value: unknown): number {
  const number = typeof value === 'number' ? value : typeof value === 'string' && value.trim() !== '' ? Number(value) : Number.NaN;
  return Number.isFinite(number) ? number : 0;
}

const clamp01 = (x: number): number => Math.min(1, Math.max(0, x));
const channel = (x: number): number => Math.round(clamp01(x) * 255);

/** The part of the bar filled, and the force field's part, each 0 to 1. */
export function barFractions(value: unknown, max: unknown, force: unknown): { f: number; g: number } {
  const top = javaNumber(max);
  if (top <= 0) return { f: 0, g: 0 };
  return { f: clamp01(javaNumber(value) / top), g: clamp01(javaNumber(force) / top) };
}

/** Red through yellow (at 0.7) toward yellow-green; pure green only when full. */
export function barFillColour(f: number): string {
  if (f >= 1) return 'rgb(0,255,0)';
  if (f < 0.2) return 'rgb(255,0,0)';
  if (f > 0.7) return `rgb(${channel(Math.cos(Math.PI * (f - 0.7)))},255,0)`;
  return `rgb(255,${channel(Math.sin(Math.PI * (f - 0.2)))},0)`;
}

/** The item's picture state: "Yes", "1", the number 1 or true. */
export const isYes = (value: unknown): boolean => value === 'Yes' || value === '1' || value === 1 || value === true;

/** A dialog's data as one text: a list joined by blanks, nothing as the empty text. */
export function dialogText(data: DialogData | undefined): string {
  if (data === undefined || data === null) return '';
  if (Array.isArray(data)) return data.join(' ');
  return typeof data === 'string' ? data : String(data);
}

const capitalised = (text: string): string => text.charAt(0).toUpperCase() + text.slice(1);

export function chatLineText(message: Pick<ChatMessage, 'announcement' | 'channel' | 'name' | 'text'>): string {
  let line = '';
  if (message.announcement !== undefined) line += `[${capitalised(message.announcement)}] `;
  if (message.channel !== undefined) line += `(${channelNumberText(message.channel)}) - `;
  if (message.name !== undefined && message.name !== '') line += `${message.name}: `;
  line += message.text;
  return line.replace(/\*\*/g, '').trim();
}

/** The examine window's lines: the title trimmed, the others without their trailing blanks. */
export function examineWindowLines(lines: readonly string[]): string[] {
  const [first = '', ...rest] = lines;
  return [first.trim(), ...rest.map((line) => line.trimEnd())];
}

/** A row of the users list: the class word, the channel and the name. */
export function userRowText(name: string, info: string): string {
  const word = info.trim().split(/\s+/)[0] || '?';
  const channel = /-\s*(\d+)/.exec(info)?.[1] ?? '?';
  return `${word} - ${channel} - ${name}`;
}

/** The story line as the text area shows it: every "**" removed, an empty line kept visible. */
export const storyLineText = (line: string): string => {
  const text = line.replace(/\*\*/g, '');
  return text === '' ? '\u00a0' : text;
};
