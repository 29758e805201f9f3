// A recording stand-in for the framework's injected command script, for pages that run the
// client as the program would. Commands answer from a table; events are sent by tests.
import type { Page } from 'playwright-core';

/** A command's answer: a value to resolve with, or an error text to reject with. */
export type StubAnswer = { readonly value: unknown } | { readonly error: string };

export interface StubCall {
  readonly cmd: string;
  readonly args: Record<string, unknown>;
  readonly at: number;
}

declare global {
  interface Window {
    __stubCalls?: StubCall[];
    __stubEmit?: (event: string, payload: unknown) => void;
    __MORVENDEL_IPC__?: {
      invoke(cmd: string, args: Record<string, unknown>): Promise<unknown>;
      listen(event: string, handler: (message: { event: string; payload: unknown }) => void): number;
      unlisten(id: number): void;
      createChannel(handler: (message: unknown) => void): number;
      closeChannel(id: number): void;
    };
  }
}

/**
 * The stub's script, as text: functions handed to the page must not pass through the test
 * runner's compiler, which adds helpers that exist only in Node.
 */
const stubScript = `
(() => {
  const table = __ANSWERS__;
  const calls = [];
  const listeners = new Map();
  let nextListener = 1;
  let nextEventId = 100;
  window.__stubCalls = calls;
  window.__stubEmit = (event, payload) => {
    for (const listener of listeners.values()) if (listener.event === event) listener.handler({ event, payload });
  };
  window.__MORVENDEL_IPC__ = {
    invoke(cmd, args) {
      calls.push({ cmd, args, at: Date.now() });
      if (cmd === 'plugin:event|listen') return Promise.resolve(nextEventId++);
      const answer = table[cmd];
      if (!answer) return Promise.resolve(null);
      return 'error' in answer ? Promise.reject(answer.error) : Promise.resolve(answer.value);
    },
    listen(event, handler) {
      const id = nextListener++;
      listeners.set(id, { event, handler });
      return id;
    },
    unlisten(id) {
      listeners.delete(id);
    },
    createChannel: () => 1,
    closeChannel: () => {},
  };
})();
`;

/** Installs the stub before the page's own scripts run. */
export async function installDesktopStub(page: Page, answers: Record<string, StubAnswer> = {}): Promise<void> {
  await page.addInitScript({ content: stubScript.replace('__ANSWERS__', JSON.stringify(answers)) });
}

export function stubCalls(page: Page): Promise<StubCall[]> {
  return page.evaluate(() => window.__stubCalls ?? []);
}

export function emitDesktopEvent(page: Page, event: string, payload: unknown = null): Promise<void> {
  return page.evaluate(([name, data]) => window.__stubEmit?.(name as string, data), [event, payload] as const);
}
