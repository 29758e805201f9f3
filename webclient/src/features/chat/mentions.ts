// A mention of the player in chat, as the line router reports it. The ping and the title
// flash come with the mentions work; the count is kept in the chat slice from now on.
import { clientStore } from '../../store/clientStore';
import { mentioned } from './chatSlice';

export function noteMention(sender: string): void {
  clientStore().dispatch(mentioned(sender));
}
