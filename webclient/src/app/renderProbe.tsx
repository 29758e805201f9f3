// For the browser benchmark of a test build: a component that follows the whole store as the
// client's views do and counts its renders, mounted beside the client.
import { useEffect } from 'react';
import ReactDOM from 'react-dom';
import { Provider } from 'react-redux';
import { useClientSelector } from '../store/useClientSelector';
import type { ClientStore } from '../store/clientStore';
import { viewStore } from '../store/frameUpdates';

/** Mounts the probe; answers a reader of the number of renders so far. */
export function mountRenderProbe(store: ClientStore): () => number {
  let renders = 0;
  function RenderProbe() {
    useClientSelector((state) => state);
    useEffect(() => {
      renders += 1;
    });
    return null;
  }
  const host = document.createElement('div');
  document.body.appendChild(host);
  ReactDOM.render(
    <Provider store={viewStore(store)}>
      <RenderProbe />
    </Provider>,
    host,
  );
  return () => renders;
}
