// The chat's Markdown on the texts a hostile server can send. First the parser and its drawing
// alone, on the worst shapes found, at growing lengths: where the time grows with the square of
// the length, and what the longest parsed text costs. Then the lines as the client draws them,
// at full size (a line above the length limit is drawn as written with its addresses linked).
// Milliseconds, the best of a few runs. Prints figures; judges nothing.
import { Fragment, createElement as h, type ReactNode } from 'react';
import { renderToStaticMarkup } from 'react-dom/server';
import { drawChatMarkdown, drawParsedMarkdown, drawPlain, markdownLengthLimit } from '../src/features/chat/chatMarkdownDrawing';
import { best } from './bestOf';

/** A text of exactly `length` characters made of `unit` repeated. */
const repeated = (unit: string, length: number): string => unit.repeat(Math.ceil(length / unit.length)).slice(0, length);
/** `left` repeated, a word, `right` repeated: `length` characters in all. */
const around = (left: string, right: string, length: number): string =>
  `${repeated(left, Math.floor((length - 1) / 2))}a${repeated(right, Math.ceil((length - 1) / 2))}`;

const shapes: readonly (readonly [string, (length: number) => string])[] = [
  ['a usual line', (n) => repeated('well met at the ford; see https://example.org/1 or **this** and *that* ~~old~~ ', n)],
  ['"[" repeated', (n) => repeated('[', n)],
  ['"[" then "]"', (n) => around('[', ']', n)],
  ['"*a*b" repeated', (n) => repeated('*a*b', n)],
  ['"- " nested lists', (n) => `${repeated('- ', n - 1)}a`],
  ['"* " nested lists', (n) => `${repeated('* ', n - 1)}a`],
  ['"*" around a word', (n) => around('*', '*', n)],
  ['"* " around a word', (n) => around('* ', ' *', n)],
  ['"_" around a word', (n) => around('_', '_', n)],
  ['"*_" repeated', (n) => repeated('*_', n)],
  ['"_*" around a word', (n) => around('_*', '*_', n)],
  ['"**a" repeated', (n) => repeated('**a', n)],
  ['code spans', (n) => repeated('`a` ', n)],
  ['escaped line ends', (n) => repeated('a\\\r', n)],
];

const markup = (nodes: ReactNode): string => renderToStaticMarkup(h(Fragment, null, nodes));


// Warm the parser and the renderer up on ordinary lines first.
for (let i = 0; i < 300; i += 1) markup(drawParsedMarkdown(`*a* **b** [x](https://a.example/${i}) \`c\` ~~d~~`));

const lengths = [150, 300, 600, 1200, 2400, 4800];
console.log(`Parsed and drawn, whatever the length (ms; the client parses up to ${markdownLengthLimit} characters):`);
console.log(`${'text'.padEnd(22)}${lengths.map((n) => String(n).padStart(9)).join('')}`);
let worstAtLimit = { shape: '', ms: 0 };
for (const [name, make] of shapes) {
  const row = lengths.map((length) => {
    const text = make(length);
    const ms = best(length > 2400 ? 2 : 5, () => markup(drawParsedMarkdown(text)));
    return ms.toFixed(1).padStart(9);
  });
  const atLimit = best(5, () => markup(drawParsedMarkdown(make(markdownLengthLimit))));
  if (atLimit > worstAtLimit.ms) worstAtLimit = { shape: name, ms: atLimit };
  console.log(`${name.padEnd(22)}${row.join('')}`);
}
console.log(`Worst text of ${markdownLengthLimit} characters: ${worstAtLimit.shape}, ${worstAtLimit.ms.toFixed(1)} ms`);

console.log('\nHostile lines as the client draws them (ms, first drawing, then the same text again):');
const lines: readonly (readonly [string, string])[] = [
  ['200,000 "["', repeated('[', 200_000)],
  ['"*a*b" at 32,000', repeated('*a*b', 32_000)],
  ['"*a*b" at 64,000', repeated('*a*b', 64_000)],
  ['"*a*b" at 128,000', repeated('*a*b', 128_000)],
  ['80,000 code spans', repeated('`a` ', 320_000)],
  ['80,000 escaped ends', repeated('a\\\r', 320_000)],
  ['200,000 "*" and a word', around('*', '*', 200_000)],
  ['200,000 with addresses', repeated('see https://example.org/page?q=1 and ', 200_000)],
];
for (const [name, text] of lines) {
  let start = performance.now();
  markup(drawChatMarkdown(text));
  const first = performance.now() - start;
  start = performance.now();
  markup(drawChatMarkdown(text));
  const again = performance.now() - start;
  const plain = best(3, () => markup(drawPlain(text)));
  console.log(`${name.padEnd(24)} first ${first.toFixed(1).padStart(7)}   again ${again.toFixed(1).padStart(7)}   (as written, best of 3: ${plain.toFixed(1)})`);
}
