// Injected at document start into the top frame. It only carries messages: the native side
// decides who called and what may run.
(() => {
  if (window.__MORVENDEL_IPC__) return;
  const channel = window.webkit.messageHandlers.morvendelIpc;
  const listeners = new Map();
  let nextListener = 1;

  const invoke = (cmd, args = {}) => channel.postMessage({ cmd, args });

  Object.defineProperty(window, "__MORVENDEL_IPC__", {
    value: Object.freeze({
      invoke,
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
          if (name === event) {
            try {
              handler({ event, payload });
            } catch (error) {
              console.error(error);
            }
          }
        }
      },
    }),
  });
})();
