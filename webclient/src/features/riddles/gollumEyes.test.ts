import { createElement } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { GollumEyes } from './RiddleCard';

/** Each ellipse's resting half-height and its "ry" animation, in the order drawn. */
function ellipses(markup: string): { ry: number; times: number[]; heights: number[] }[] {
  return [...markup.matchAll(/<ellipse[^>]*\bry="([\d.]+)"[^>]*>(.*?)<\/ellipse>/g)].map(([, ry, inner]) => {
    const animate = /<animate attributeName="ry" values="([^"]+)" keyTimes="([^"]+)"/.exec(inner ?? '');
    const numbers = (text: string | undefined): number[] => (text ?? '').split(';').filter(Boolean).map(Number);
    return { ry: Number(ry), heights: numbers(animate?.[1]), times: numbers(animate?.[2]) };
  });
}

describe('GollumEyes', () => {
  const [leftEye, leftPupil, rightEye, rightPupil] = ellipses(renderToStaticMarkup(createElement(GollumEyes)));

  it('draws two eyes, each with a slit pupil that blinks on the same beat', () => {
    for (const [eye, pupil] of [
      [leftEye, leftPupil],
      [rightEye, rightPupil],
    ]) {
      expect(eye).toMatchObject({ ry: 13, times: [0, 0.9, 0.93, 0.96, 1], heights: [13, 13, 1, 13, 13] });
      expect(pupil?.ry).toBe(4.5);
      expect(pupil?.times).toEqual(eye?.times);
    }
  });

  it('keeps the slit inside its eye at every moment, shut while the eye is shut', () => {
    const eye = leftEye!.heights;
    const pupil = leftPupil!.heights;
    expect(pupil).toHaveLength(eye.length);
    pupil.forEach((height, at) => expect(height, `moment ${at}`).toBeLessThanOrEqual(eye[at]! * (4.5 / 13) + 0.01));
    expect(pupil[0]).toBe(4.5);
    expect(pupil[2]).toBeLessThan(0.5);
  });
});
