// What the fake web site's endpoints share in reading a request.
import type { IncomingMessage } from 'node:http';

/**
 * A request's body as the test should see it: null when empty, the parsed value when it is JSON,
 * else the text itself, so that a malformed body is recorded rather than lost.
 */
export async function readBody(request: IncomingMessage): Promise<unknown> {
  let text = '';
  for await (const chunk of request) text += String(chunk);
  if (text === '') return null;
  try {
    return JSON.parse(text);
  } catch {
    return text;
  }
}
