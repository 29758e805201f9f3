import { describe, expect, it } from 'vitest';
import { createRavenSender, ravenTakesWing } from './ravenSenders';

function sender(open = true) {
  const sent: string[] = [];
  const actions: unknown[] = [];
  const ravens = createRavenSender({
    dispatch: (action) => void actions.push(action),
    sendChat: (text) => void sent.push(text),
    sendChatNow: (text) => {
      if (open) sent.push(text);
      return open;
    },
  });
  return { ravens, sent, actions };
}

describe('sending a raven', () => {
  it('sends to the one character named, with the text flattened, and says it took wing', () => {
    const { ravens, sent, actions } = sender();
    expect(ravens.sendRaven('  Ann ', ' hi\nthere ')).toBe('sent');
    expect(sent).toEqual(['/raven Ann hi there']);
    expect(actions).toEqual([{ type: 'RAVEN_RESULT', text: ravenTakesWing }]);
  });

  it.each([
    ['a recipient with blanks inside', '  Ann Smith ', 'hi', 'recipient'],
    ['an empty recipient', '   ', 'hi', 'empty'],
    ['an empty text', 'Ann', ' \n ', 'empty'],
  ])('refuses %s and sends nothing', (_name, to, text, outcome) => {
    const { ravens, sent, actions } = sender();
    expect(ravens.sendRaven(to, text)).toBe(outcome);
    expect(sent).toEqual([]);
    expect(actions).toEqual([]);
  });

  it('reports a raven that could not go out now, and claims nothing', () => {
    const { ravens, actions } = sender(false);
    expect(ravens.sendRaven('Ann', 'hi')).toBe('notSent');
    expect(actions).toEqual([]);
  });

  it('cuts the command to the chat packet\u2019s 480 bytes without splitting a character', () => {
    const { ravens, sent } = sender();
    ravens.sendRaven('Ann', '€'.repeat(400));
    const command = sent[0] ?? '';
    expect(new TextEncoder().encode(command).length).toBeLessThanOrEqual(480);
    expect(command).toBe(`/raven Ann ${'€'.repeat(156)}`);
  });
});

describe('the other raven commands', () => {
  it('removes at once and asks the realm to forget, by list', () => {
    const { ravens, sent, actions } = sender();
    ravens.removeRaven(7, false);
    ravens.removeRaven(9, true);
    ravens.putAwayReadRavens();
    ravens.switchRavensTab('sent');
    ravens.switchRavensTab('in');
    expect(sent).toEqual(['/ravens delete-id 7', '/ravens sent delete-id 9', '/ravens clear', '/ravens sent', '/ravens']);
    expect(actions).toEqual([
      { type: 'RAVEN_GONE', id: 7, sent: false },
      { type: 'RAVEN_GONE', id: 9, sent: true },
      { type: 'RAVENS_TAB', tab: 'sent' },
      { type: 'RAVENS_TAB', tab: 'in' },
    ]);
  });
});
