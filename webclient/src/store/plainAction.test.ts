// Typed plain actions: the members stand beside `type`, a slice reads only its own types, and a
// wrong member fails to compile (the @ts-expect-error lines fail the type check once they compile).
import { describe, expect, it } from 'vitest';
import { openRavens, RAVENS_OPEN, ravensTab } from '../features/ravens/ravensSlice';
import { plainAction, sliceActions } from './plainAction';
import type { StoreDispatch } from './storeAction';

const signAdd = plainAction('SIGN_ADD', (id: string, text: string) => ({ sign: { id, text } }));
const close = plainAction('CLOSE');
const readOwn = sliceActions(signAdd, close);

describe('plain actions', () => {
  it('carry their members beside the type, without a payload wrapper', () => {
    expect(signAdd('7', 'Here')).toEqual({ type: 'SIGN_ADD', sign: { id: '7', text: 'Here' } });
    expect(close()).toEqual({ type: 'CLOSE' });
    // An optional member that is not given is absent, not undefined.
    expect(Object.keys(openRavens())).toEqual(['type']);
    expect(openRavens(' ')).toEqual({ type: RAVENS_OPEN, to: ' ' });
  });

  it('a slice reads its own types and nothing else', () => {
    expect(readOwn(signAdd('7', 'Here'))?.type).toBe('SIGN_ADD');
    expect(readOwn({ type: 'CLOSE' })).toEqual({ type: 'CLOSE' });
    expect(readOwn({ type: 'SIGN_REMOVE' })).toBeUndefined();
    expect(signAdd.match(close())).toBe(false);
  });

  it('a wrong member fails to compile', () => {
    const dispatched: unknown[] = [];
    const dispatch: StoreDispatch = (action) => dispatched.push(action);
    // @ts-expect-error a tab the ravens do not have
    dispatch(ravensTab('outbox'));
    // @ts-expect-error a member misnamed in a written-out action
    dispatch({ type: 'RAVENS_TAB', tabs: 'in' });
    // @ts-expect-error a member missing
    dispatch({ type: 'RAVEN_GONE', id: '1' });
    expect(dispatched).toHaveLength(3);
  });
});
