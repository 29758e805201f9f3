// The page's side of the desktop framework's command channel: commands with named arguments,
// the application's events, and channels that stream messages for one call.
//
// Framework commands the client uses and their arguments:
//   plugin:app|version                    {}                       → "1.6.19"
//   plugin:event|listen / unlisten        through listen() below
//   plugin:opener|open_url                { url }                  → null
//   plugin:window|request_user_attention  { label, value: 'Informational' } → null
//   plugin:updater|check                  {}
//   plugin:updater|download_and_install   { onEvent: channel.id }
//   plugin:process|restart                {}
// The shell's own commands are called by name (e.g. 'signin_keys_get' with { realm }).

/** Named arguments of a command: one member per argument. */
export type InvokeArgs = Record<string, unknown>;

/** What a listener hears: the event's name and its JSON payload. */
export interface EventMessage {
  event: string;
  payload: unknown;
}

export type EventHandler = (message: EventMessage) => void;

/** Ends a subscription; resolves once the native side has forgotten it. */
export type UnlistenFn = () => Promise<void>;

/** A channel that one call streams its messages to (the updater's progress). */
export interface Channel {
  /** The number to pass as the call's `onEvent` argument. */
  readonly id: number;
  close(): void;
}

/** The script that the framework injects into the page (window.__MORVENDEL_IPC__). */
export interface NativeIpc {
  invoke(cmd: string, args: InvokeArgs): Promise<unknown>;
  listen(event: string, handler: EventHandler): number;
  unlisten(id: number): void;
  createChannel(handler: (message: unknown) => void): number;
  closeChannel(id: number): void;
}

declare global {
  interface Window {
    __MORVENDEL_IPC__?: NativeIpc;
  }
}

export interface Ipc {
  /** Runs a command; resolves with its JSON result or rejects with its error text. */
  invoke(cmd: string, args?: InvokeArgs): Promise<unknown>;
  /** Subscribes to an application event; resolves with the function that unsubscribes. */
  listen(event: string, handler: EventHandler): Promise<UnlistenFn>;
  /** Opens a channel for one call's messages; throws the error text without the framework. */
  createChannel(onMessage: (message: unknown) => void): Channel;
}

export const noChannelText = "The desktop's command channel is not available.";

/**
 * How deeply a command's arguments may nest (objects and arrays). No command takes more than a
 * few levels; a structure thousands deep can bring down the page's process on its way across.
 */
export const maxArgumentDepth = 32;

export const tooDeepText = (cmd: string): string =>
  `The arguments of ${cmd} are nested deeper than ${maxArgumentDepth} levels.`;

/** Whether `value` nests objects and arrays deeper than `limit`; stops looking past the limit. */
export function nestsDeeperThan(value: unknown, limit: number): boolean {
  const pending: Array<{ value: unknown; depth: number }> = [{ value, depth: 0 }];
  for (let next = pending.pop(); next !== undefined; next = pending.pop()) {
    const { value: current, depth } = next;
    if (typeof current !== 'object' || current === null) continue;
    // A structure that holds itself is endlessly deep, and stops here too.
    if (depth + 1 > limit) return true;
    for (const member of Object.values(current)) pending.push({ value: member, depth: depth + 1 });
  }
  return false;
}

/** Every rejection of this module is a text: the framework's or the command's error text. */
export function errorText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

export function createIpc(native: () => NativeIpc | undefined): Ipc {
  const channelOrThrow = (): NativeIpc => {
    const found = native();
    if (!found) throw noChannelText;
    return found;
  };

  const invoke = async (cmd: string, args: InvokeArgs = {}): Promise<unknown> => {
    try {
      // The arguments object itself is the first level.
      if (nestsDeeperThan(args, maxArgumentDepth + 1)) throw tooDeepText(cmd);
      return await channelOrThrow().invoke(cmd, args);
    } catch (error) {
      throw errorText(error);
    }
  };

  const listen = async (event: string, handler: EventHandler): Promise<UnlistenFn> => {
    const channel = channelOrThrow();
    const localId = channel.listen(event, handler);
    let eventId: number;
    try {
      const answer = await invoke('plugin:event|listen', { event });
      if (typeof answer !== 'number') throw `Listening to ${event} gave no listener id.`;
      eventId = answer;
    } catch (error) {
      channel.unlisten(localId);
      throw errorText(error);
    }
    let listening = true;
    return async () => {
      if (!listening) return;
      listening = false;
      channel.unlisten(localId);
      await invoke('plugin:event|unlisten', { event, eventId });
    };
  };

  const createChannel = (onMessage: (message: unknown) => void): Channel => {
    const channel = channelOrThrow();
    const id = channel.createChannel(onMessage);
    return { id, close: () => channel.closeChannel(id) };
  };

  return { invoke, listen, createChannel };
}

/** The page's one channel: the framework's injected script, when the page runs in the program. */
export const ipc: Ipc = createIpc(() => (typeof window === 'undefined' ? undefined : window.__MORVENDEL_IPC__));
