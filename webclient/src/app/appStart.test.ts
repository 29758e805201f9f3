import { describe, expect, it } from 'vitest';
import { startConnection } from './appStart';

function recorder(accountsEnabled: boolean, plan: () => Promise<unknown>) {
  const steps: string[] = [];
  return {
    steps,
    start: {
      accountsEnabled,
      askAccount: () => {
        steps.push('ask');
        return plan();
      },
      chooseNormalLogin: () => steps.push('normal login'),
      connect: () => steps.push('connect'),
      checkForUpdate: () => steps.push('update check'),
    },
  };
}

describe('starting the connection', () => {
  it('connects at once without kept accounts', async () => {
    const { steps, start } = recorder(false, () => Promise.resolve());
    await startConnection(start);
    expect(steps).toEqual(['connect', 'update check']);
  });

  it('connects only after the account plan, while the update check does not wait', async () => {
    let settle: () => void = () => {};
    const { steps, start } = recorder(true, () => new Promise<void>((resolve) => (settle = resolve)));
    const started = startConnection(start);
    expect(steps).toEqual(['ask', 'update check']);
    settle();
    await started;
    expect(steps).toEqual(['ask', 'update check', 'connect']);
  });

  it('falls back to a normal login and connects when the plan fails', async () => {
    const { steps, start } = recorder(true, () => Promise.reject(new Error('no keys')));
    await startConnection(start);
    expect(steps).toEqual(['ask', 'update check', 'normal login', 'connect']);
  });
});
