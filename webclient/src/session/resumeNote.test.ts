// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { resumeNoteId, showResumeNote } from './resumeNote';

const note = (): HTMLElement | null => document.getElementById(resumeNoteId);

afterEach(() => showResumeNote(null, document, {}));

describe('the resume notice', () => {
  it('is a status pill in the Modern style that never takes the pointer, above the stuck banner', () => {
    showResumeNote('back', document, { uiStyle: 'modern' });
    const shown = note();
    expect(shown?.textContent).toBe('Back in the realm.');
    expect(shown?.getAttribute('role')).toBe('status');
    expect(shown?.getAttribute('aria-live')).toBe('polite');
    expect(shown?.style.borderRadius).toBe('999px');
    expect(shown?.style.pointerEvents).toBe('none');
    expect(shown?.style.zIndex).toBe('2001');
    expect(shown?.style.font).toContain('Georgia');
  });

  it.each([
    ['Original with the amber screen', { uiStyle: 'original', originalAmber: true }, 'rgb(255, 176, 0)'],
    ['Original without it', { uiStyle: 'original' }, 'rgb(65, 255, 110)'],
    ['Terminal', { uiStyle: 'terminal', originalAmber: true }, 'rgb(65, 255, 110)'],
  ])('reads "* " and the text on black in %s', (_case, settings, color) => {
    showResumeNote('back', document, settings);
    expect(note()?.textContent).toBe('* Back in the realm.');
    expect(note()?.style.color).toBe(color);
    expect(note()?.style.background).toMatch(/^(#000|rgb\(0, 0, 0\))/);
  });

  it('is one element, replaced in place, and removed with no kind', () => {
    showResumeNote('restarting', document, {});
    showResumeNote('reconnecting', document, {});
    expect(document.querySelectorAll(`#${resumeNoteId}`)).toHaveLength(1);
    expect(note()?.textContent).toBe('The realm blinks for a new version… coming back');
    showResumeNote(null, document, {});
    expect(note()).toBeNull();
  });
});
