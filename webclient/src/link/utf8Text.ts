// Text measured and cut as UTF-8, the encoding of the realm's stream and of every packet the
// client writes.

/** The length of `text` encoded as UTF-8 (a lone surrogate counts as the three bytes of U+FFFD). */
export function utf8Length(text: string): number {
  let bytes = 0;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    if (unit < 0x80) bytes += 1;
    else if (unit < 0x800) bytes += 2;
    else if (unit >= 0xd800 && unit <= 0xdbff && i + 1 < text.length) {
      const next = text.charCodeAt(i + 1);
      if (next >= 0xdc00 && next <= 0xdfff) {
        bytes += 4;
        i++;
      } else bytes += 3;
    } else bytes += 3;
  }
  return bytes;
}

function codePointBytes(codePoint: number): number {
  if (codePoint < 0x80) return 1;
  if (codePoint < 0x800) return 2;
  if (codePoint < 0x10000) return 3;
  return 4;
}

/** The longest leading run of whole characters whose UTF-8 encoding has at most `max` bytes. */
export function cutToBytes(text: string, max: number): string {
  // Every code unit is at least one byte and at most three: nothing to count either way.
  if (text.length * 3 <= max) return text;
  let bytes = 0;
  let end = 0;
  // A lone surrogate is encoded as U+FFFD, three bytes, as the encoder writes it.
  for (const character of text) {
    bytes += codePointBytes(character.codePointAt(0) ?? 0);
    if (bytes > max) return text.slice(0, end);
    end += character.length;
  }
  return text;
}
