import { readFileSync } from 'node:fs';
import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  createIpc,
  ipc,
  maxArgumentDepth,
  noChannelText,
  tooDeepText,
  type EventHandler,
  type InvokeArgs,
  type NativeIpc,
} from './ipc';

type Answer = (args: InvokeArgs) => Promise<unknown>;

/** Plays the injected script: records calls, answers from a table, delivers events and messages. */
class FakeNative implements NativeIpc {
  calls: { cmd: string; args: InvokeArgs }[] = [];
  answers = new Map<string, Answer>();
  private listeners = new Map<number, { event: string; handler: EventHandler }>();
  private channels = new Map<number, (message: unknown) => void>();
  private next = 1;

  invoke(cmd: string, args: InvokeArgs): Promise<unknown> {
    this.calls.push({ cmd, args });
    const answer = this.answers.get(cmd);
    return answer ? answer(args) : Promise.reject(`Command ${cmd} not found`);
  }
  listen(event: string, handler: EventHandler): number {
    const id = this.next++;
    this.listeners.set(id, { event, handler });
    return id;
  }
  unlisten(id: number): void {
    this.listeners.delete(id);
  }
  createChannel(handler: (message: unknown) => void): number {
    const id = this.next++;
    this.channels.set(id, handler);
    return id;
  }
  closeChannel(id: number): void {
    this.channels.delete(id);
  }
  emit(event: string, payload: unknown): void {
    for (const listener of this.listeners.values()) {
      if (listener.event === event) listener.handler({ event, payload });
    }
  }
  send(id: number, message: unknown): void {
    this.channels.get(id)?.(message);
  }
}

const withNative = (native: FakeNative) => createIpc(() => native);

describe('invoke', () => {
  it('sends the command with its named arguments and resolves with the JSON result', async () => {
    const native = new FakeNative();
    native.answers.set('plugin:app|version', () => Promise.resolve('1.6.19'));
    native.answers.set('signin_keys_get', () => Promise.resolve(null));
    const { invoke } = withNative(native);

    await expect(invoke('plugin:app|version')).resolves.toBe('1.6.19');
    await expect(invoke('signin_keys_get', { realm: 'main' })).resolves.toBeNull();
    expect(native.calls).toEqual([
      { cmd: 'plugin:app|version', args: {} },
      { cmd: 'signin_keys_get', args: { realm: 'main' } },
    ]);
  });

  it.each([
    ['a text', 'Unknown realm staging', 'Unknown realm staging'],
    ['an Error', new Error('Command plugin:window|close not allowed by the permission list'),
      'Command plugin:window|close not allowed by the permission list'],
    ['something else', 42, '42'],
  ])('rejects with the error text when the native side rejects with %s', async (_kind, rejection, text) => {
    const native = new FakeNative();
    native.answers.set('signin_key_get', () => Promise.reject(rejection));
    await expect(withNative(native).invoke('signin_key_get', { realm: 'staging' })).rejects.toBe(text);
  });

  /** `levels` objects, each the only member of the one around it. */
  const nested = (levels: number): unknown => {
    let value: unknown = 'bottom';
    for (let level = 0; level < levels; level++) value = level % 2 ? { inner: value } : [value];
    return value;
  };

  it('refuses arguments nested deeper than the limit before they reach the channel', async () => {
    const native = new FakeNative();
    native.answers.set('tray_status', () => Promise.resolve(null));
    const { invoke } = withNative(native);
    const endless: Record<string, unknown> = {};
    endless.self = endless;

    await expect(invoke('tray_status', { name: nested(maxArgumentDepth) })).resolves.toBeNull();
    for (const args of [{ name: nested(maxArgumentDepth + 1) }, { name: nested(30_000) }, endless]) {
      await expect(invoke('tray_status', args)).rejects.toBe(tooDeepText('tray_status'));
    }
    expect(native.calls).toHaveLength(1);
  });

  it('rejects with a text when the page runs outside the program', async () => {
    const outside = createIpc(() => undefined);
    await expect(outside.invoke('plugin:app|version')).rejects.toBe(noChannelText);
    await expect(outside.listen('morvendel-leaving', () => undefined)).rejects.toBe(noChannelText);
    expect(() => outside.createChannel(() => undefined)).toThrow(noChannelText);
  });
});

describe('listen', () => {
  const listening = () => {
    const native = new FakeNative();
    native.answers.set('plugin:event|listen', () => Promise.resolve(7));
    native.answers.set('plugin:event|unlisten', () => Promise.resolve(null));
    return native;
  };

  it('subscribes natively, hears only its event, and unsubscribes with the listener id', async () => {
    const native = listening();
    const heard: unknown[] = [];
    const unlisten = await withNative(native).listen('morvendel-leaving', ({ payload }) => heard.push(payload));

    native.emit('game-data', 'not for us');
    native.emit('morvendel-leaving', null);
    await unlisten();
    native.emit('morvendel-leaving', 'after unlisten');

    expect(heard).toEqual([null]);
    expect(native.calls).toEqual([
      { cmd: 'plugin:event|listen', args: { event: 'morvendel-leaving' } },
      { cmd: 'plugin:event|unlisten', args: { event: 'morvendel-leaving', eventId: 7 } },
    ]);
  });

  it('unsubscribes natively only once', async () => {
    const native = listening();
    const unlisten = await withNative(native).listen('game-close', () => undefined);
    await unlisten();
    await unlisten();
    expect(native.calls.filter((call) => call.cmd === 'plugin:event|unlisten')).toHaveLength(1);
  });

  it('rejects with the refusal text and keeps no handler when the subscription is refused', async () => {
    const native = new FakeNative();
    const refusal = "Command plugin:event|listen refused: only the main window at the application's origin may call it";
    native.answers.set('plugin:event|listen', () => Promise.reject(refusal));
    const heard: unknown[] = [];
    await expect(withNative(native).listen('morvendel-leaving', (message) => heard.push(message))).rejects.toBe(refusal);
    native.emit('morvendel-leaving', null);
    expect(heard).toEqual([]);
  });
});

describe('channels', () => {
  it('hands each message to the handler until closed', () => {
    const native = new FakeNative();
    const messages: unknown[] = [];
    const channel = withNative(native).createChannel((message) => messages.push(message));

    native.send(channel.id, { event: 'Started', data: { contentLength: 10 } });
    native.send(channel.id, { event: 'Progress', data: { chunkLength: 4 } });
    channel.close();
    native.send(channel.id, { event: 'Finished' });

    expect(messages).toEqual([
      { event: 'Started', data: { contentLength: 10 } },
      { event: 'Progress', data: { chunkLength: 4 } },
    ]);
  });
});

describe('the page-level channel', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('reaches window.__MORVENDEL_IPC__ at call time', async () => {
    const native = new FakeNative();
    native.answers.set('plugin:app|version', () => Promise.resolve('1.6.19'));
    vi.stubGlobal('window', { __MORVENDEL_IPC__: native });
    await expect(ipc.invoke('plugin:app|version')).resolves.toBe('1.6.19');
  });
});

/** The script the framework injects, run against a stand-in for WebKit's message handler. */
describe('with the injected script', () => {
  const source = readFileSync(new URL('../../../framework/page/ipc_bridge.js', import.meta.url), 'utf8');

  interface PageWindow {
    __MORVENDEL_IPC__?: NativeIpc & {
      emit(event: string, payload: unknown): void;
      channel(id: number, message: unknown): void;
    };
    webkit: { messageHandlers: { morvendelIpc: { postMessage(message: unknown): Promise<unknown> } } };
    crypto: { getRandomValues(array: Uint32Array): Uint32Array };
  }

  const inject = (postMessage: (message: unknown) => Promise<unknown>) => {
    const page: PageWindow = {
      webkit: { messageHandlers: { morvendelIpc: { postMessage } } },
      crypto: { getRandomValues: (array) => array.fill(5) },
    };
    new Function('window', source)(page);
    const injected = page.__MORVENDEL_IPC__;
    if (!injected) throw new Error('the script installed nothing');
    return { page, injected, ipc: createIpc(() => injected) };
  };

  it('introduces itself with a key, posts {cmd, args, key} and turns WebKit rejections into the error text', async () => {
    const posted: unknown[] = [];
    const { ipc: pageIpc } = inject((message) => {
      posted.push(message);
      return Promise.reject(new Error('Command signin_keys_gte not found'));
    });
    await expect(pageIpc.invoke('signin_keys_gte', { realm: 'main' })).rejects.toBe('Command signin_keys_gte not found');
    const key = (posted[0] as { hello: string }).hello;
    expect(key).toMatch(/^[0-9a-f]{32}$/);
    expect(posted).toEqual([{ hello: key }, { cmd: 'signin_keys_gte', args: { realm: 'main' }, key }]);
  });

  it('delivers events by name and goes on past a failing handler', async () => {
    const { injected, ipc: pageIpc } = inject(() => Promise.resolve(1));
    const heard: string[] = [];
    const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    await pageIpc.listen('game-data', () => {
      throw new Error('handler broke');
    });
    await pageIpc.listen('game-data', ({ payload }) => heard.push(String(payload)));
    injected.emit('game-close', null);
    injected.emit('game-data', 'hello');
    expect(heard).toEqual(['hello']);
    expect(errors).toHaveBeenCalledTimes(1);
    errors.mockRestore();
  });

  it('routes channel messages by number and drops those of closed channels', () => {
    const { injected, ipc: pageIpc } = inject(() => Promise.resolve(null));
    const first: unknown[] = [];
    const second: unknown[] = [];
    const one = pageIpc.createChannel((message) => first.push(message));
    const two = pageIpc.createChannel((message) => second.push(message));
    expect(one.id).not.toBe(two.id);
    injected.channel(two.id, { event: 'Finished' });
    one.close();
    injected.channel(one.id, { event: 'Finished' });
    expect(first).toEqual([]);
    expect(second).toEqual([{ event: 'Finished' }]);
  });
});
