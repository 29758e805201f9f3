// Whether a chat text names the player as "@" and the character's name.

const patterns = new Map<string, RegExp>();
const nameCharacter = 'A-Za-z0-9_-';

function mentionPattern(name: string): RegExp {
  let pattern = patterns.get(name);
  if (!pattern) {
    const literal = name.replace(/[.*+?^${}()|[\]\\/-]/g, '\\$&');
    pattern = new RegExp(`(?:^|[^${nameCharacter}])@${literal}(?![${nameCharacter}])`, 'i');
    // A page meets few names; the bound only guards against a name that changes without end.
    if (patterns.size > 64) patterns.clear();
    patterns.set(name, pattern);
  }
  return pattern;
}

/** True when the text holds "@" + name, not inside a longer word or name (case ignored). */
export function mentionsName(text: string, name: string | undefined): boolean {
  if (text === '' || name === undefined || name === '') return false;
  return mentionPattern(name).test(text);
}
