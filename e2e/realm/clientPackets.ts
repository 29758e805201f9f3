// The client's packets, read from its upstream text: each token ends with a NUL; the codes
// 1, 4, 5 and 7 carry the token after them as their value; a 9 (ping request) is paired
// with the response that follows it, whose value is the measured gap.

export type ClientPacket =
  | { readonly kind: 'response'; readonly value: string }
  | { readonly kind: 'chat' | 'examine' | 'scoreboard'; readonly value: string }
  | { readonly kind: 'cancel' | 'ping' | 'pong' | 'error' }
  | { readonly kind: 'pingRequest'; readonly gap: string }
  | { readonly kind: 'unknown'; readonly token: string };

const valueKinds = { '4': 'chat', '5': 'examine', '7': 'scoreboard' } as const;
const bareKinds = { '2': 'cancel', '3': 'ping', '6': 'error', '8': 'pong' } as const;

type Expecting = 'code' | '1' | '4' | '5' | '7' | 'gap code' | 'gap';

export class ClientPacketParser {
  private rest = '';
  private expecting: Expecting = 'code';
  readonly packets: ClientPacket[] = [];

  /** Feeds one upstream message; message boundaries mean nothing. */
  push(text: string): void {
    const tokens = (this.rest + text).split('\0');
    this.rest = tokens.pop() ?? '';
    for (const token of tokens) this.take(token);
  }

  private take(token: string): void {
    const expecting = this.expecting;
    this.expecting = 'code';
    switch (expecting) {
      case 'gap code':
        // A ping request is followed at once by a RESPONSE that holds the gap.
        if (token === '1') this.expecting = 'gap';
        else this.packets.push({ kind: 'unknown', token });
        return;
      case 'gap':
        this.packets.push({ kind: 'pingRequest', gap: token });
        return;
      case '1':
        this.packets.push({ kind: 'response', value: token });
        return;
      case '4':
      case '5':
      case '7':
        this.packets.push({ kind: valueKinds[expecting], value: token });
        return;
      case 'code':
        break;
    }
    if (token === '1' || token === '4' || token === '5' || token === '7') this.expecting = token;
    else if (token === '9') this.expecting = 'gap code';
    else if (token === '2' || token === '3' || token === '6' || token === '8') this.packets.push({ kind: bareKinds[token] });
    else this.packets.push({ kind: 'unknown', token });
  }
}

/** The values of the client's first nine responses: its handshake answers. */
export function handshakeAnswers(packets: readonly ClientPacket[]): string[] {
  const values: string[] = [];
  for (const packet of packets) if (packet.kind === 'response' && values.length < 9) values.push(packet.value);
  return values;
}

const hex = (digits: number) => new RegExp(`^[0-9a-f]{${digits}}$`);

/** What is wrong with nine handshake answers, judged by their forms; empty when nothing is. */
export function handshakeProblems(answers: readonly string[], clientVersion: string): string[] {
  const problems: string[] = [];
  const [name, version, capabilities, number, visitor, time, resume, device, signin] = answers;
  if (answers.length !== 9) problems.push(`${answers.length} answers instead of 9`);
  if (name !== 'BETA') problems.push(`first answer ${JSON.stringify(name)}`);
  if (version !== '1.010') problems.push(`second answer ${JSON.stringify(version)}`);
  if (capabilities !== clientVersion) problems.push('third answer is not the client version');
  if (visitor === undefined || !hex(32).test(visitor)) problems.push(`visitor id ${JSON.stringify(visitor)}`);
  else if (number !== String(parseInt(visitor.slice(0, 6), 16))) problems.push(`visitor number ${JSON.stringify(number)}`);
  if (time === undefined || !/^\d+$/.test(time)) problems.push(`time ${JSON.stringify(time)}`);
  if (resume !== '' && !/^MORVENDEL_RESUME_WITH:[0-9a-f]{64}$/.test(resume ?? '')) problems.push(`resume line ${JSON.stringify(resume)}`);
  if (!/^MORVENDEL_DEVICE:[0-9a-f]{32}$/.test(device ?? '')) problems.push(`device line ${JSON.stringify(device)}`);
  if (signin !== '' && !/^MORVENDEL_SIGNIN_WITH:[0-9a-f]{64}$/.test(signin ?? '')) problems.push(`sign-in line ${JSON.stringify(signin)}`);
  return problems;
}
