// The picture readers refuse broken files, so the size checks cannot pass on a bad picture.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { readGif, readIco, readPng } from './pictures';

const file = (path: string) => readFileSync(fileURLToPath(new URL(`../public/${path}`, import.meta.url)));

describe('the picture readers', () => {
  it('read a good PNG, GIF and ICO', () => {
    expect(readPng(file('icons/favicon-32.png'))).toEqual({ width: 32, height: 32 });
    expect(readGif(file('images/gold.gif'))).toEqual({ width: 18, height: 18 });
    expect(readIco(file('favicon.ico'))).toHaveLength(4);
  });

  it('refuse a PNG with a changed byte or cut short', () => {
    const png = Buffer.from(file('icons/favicon-32.png'));
    png[40] = (png[40] as number) ^ 1;
    expect(() => readPng(png)).toThrow(/CRC/);
    expect(() => readPng(file('icons/favicon-32.png').subarray(0, 60))).toThrow();
  });

  it('refuse a GIF whose data is cut short', () => {
    const gif = file('images/gold.gif');
    const cut = Buffer.concat([gif.subarray(0, gif.length - 20), Buffer.from([0, 0x3b])]);
    expect(() => readGif(cut)).toThrow();
  });

  it('refuse an ICO whose bitmap is cut short', () => {
    expect(() => readIco(file('favicon.ico').subarray(0, 5000))).toThrow();
  });
});
