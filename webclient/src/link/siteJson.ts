// The web site's small JSON endpoints: a POST of a JSON body, and its answer read defensively.

export type Fetch = (input: string, init?: RequestInit) => Promise<Response>;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The answer's JSON object; an unreadable body counts as an empty object. */
export async function readJsonObject(response: Response): Promise<Record<string, unknown>> {
  try {
    const value: unknown = await response.json();
    return isRecord(value) ? value : {};
  } catch {
    return {};
  }
}

/**
 * Posts `body` as JSON and answers the JSON object of a successful answer. A failed request
 * throws `failureText`; an unsuccessful status throws the answer's own `error`, else that text.
 */
export async function postJson(fetcher: Fetch, url: string, body: unknown, failureText: string): Promise<Record<string, unknown>> {
  let response: Response;
  try {
    response = await fetcher(url, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
  } catch {
    throw new Error(failureText);
  }
  const answer = await readJsonObject(response);
  if (!response.ok) throw new Error(typeof answer.error === 'string' && answer.error !== '' ? answer.error : failureText);
  return answer;
}
