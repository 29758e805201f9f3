// Injected at document start into the top frame. It only carries messages: the native side
// decides who called and what may run (the calling window, its current address, the
// permission list), so nothing here checks anything.
//
// The wire, page to native: first, before any script of the page runs, one message {hello: key}
// with a random key; then one script message {cmd, args, key} per call, `args` a JSON object of
// named arguments. Frames inside the page can reach the message channel but not the key, so the
// native side refuses their calls. The native side answers the message's promise with the command's JSON
// result, or rejects it with an error text; invoke() rejects with that text itself.
//
// Native to page, by evaluating script in the calling window on the main thread:
// - events: window.__MORVENDEL_IPC__.emit(<event name>, <payload>) reaches every handler given
//   to listen() for that name. The native side sends an event only to a page that subscribed
//   with the command "plugin:event|listen" {event} (answered with a listener id) and stops after
//   "plugin:event|unlisten" {event, eventId}.
// - channels, for a call that streams messages before it answers (the updater's
//   download-and-install): the page opens a channel with createChannel(handler), which returns
//   a number, and passes that number as the call's argument `onEvent`. The native side delivers
//   each message, in order and ahead of the call's answer, as
//   window.__MORVENDEL_IPC__.channel(<number>, <message JSON>); the updater's messages are
//   records such as {"event":"Started","data":{"contentLength":1234}},
//   {"event":"Progress","data":{"chunkLength":512}} and {"event":"Finished"}.
//   The page closes the channel with closeChannel(number) once the call has settled.
(() => {
  if (window.__MORVENDEL_IPC__) return;
  const port = window.webkit.messageHandlers.morvendelIpc;
  const key = Array.from(window.crypto.getRandomValues(new Uint8Array(16)), (byte) =>
    byte.toString(16).padStart(2, "0"),
  ).join("");
  // Nothing to wait for: a refused introduction shows in the refused calls that follow.
  port.postMessage({ hello: key }).catch(() => {});
  const listeners = new Map();
  const channels = new Map();
  let nextListener = 1;
  // Channel numbers start at a random point, so that a message still on its way to a page
  // that has since reloaded does not land in one of the new page's channels.
  let nextChannel = 1 + (window.crypto.getRandomValues(new Uint32Array(1))[0] % 0x40000000);

  const errorText = (error) => {
    if (typeof error === "string") return error;
    if (error && typeof error.message === "string") return error.message;
    return String(error);
  };

  const report = (error) => console.error(error);

  Object.defineProperty(window, "__MORVENDEL_IPC__", {
    value: Object.freeze({
      invoke(cmd, args = {}) {
        return port.postMessage({ cmd, args, key }).catch((error) => {
          throw errorText(error);
        });
      },
      listen(event, handler) {
        const id = nextListener++;
        listeners.set(id, { event, handler });
        return id;
      },
      unlisten(id) {
        listeners.delete(id);
      },
      emit(event, payload) {
        for (const { event: name, handler } of [...listeners.values()]) {
          if (name !== event) continue;
          try {
            handler({ event, payload });
          } catch (error) {
            report(error);
          }
        }
      },
      createChannel(handler) {
        const id = nextChannel++;
        channels.set(id, handler);
        return id;
      },
      closeChannel(id) {
        channels.delete(id);
      },
      channel(id, message) {
        const handler = channels.get(id);
        if (!handler) return;
        try {
          handler(message);
        } catch (error) {
          report(error);
        }
      },
    }),
  });
})();
