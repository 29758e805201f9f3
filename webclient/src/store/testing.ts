// A client store for tests: starts from fixed settings instead of the page's storage.
import type { Settings } from '../session/settings';
import { createClientStore } from './clientStore';

export function testStore(settings: Settings = { equipmentIcons: 'modern', realm: 'main' }) {
  return createClientStore({ settings });
}
