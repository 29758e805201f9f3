// The lines of a fight: what kind of blow each tells of, and which tell of the kill.

export type FightLineKind = 'hurt' | 'hit' | 'spell' | 'skill' | 'miss' | 'status' | 'plain';

/** Tried in order; the first found decides (a line both hurt and hit is hurt). */
export const fightLineKinds: readonly (readonly [Exclude<FightLineKind, 'plain'>, RegExp])[] = [
  ['hurt', /\b(hit|hits) you\b|bit and poisoned you|bitten and poisoned you|stung you|punches through/i],
  ['hit', /^You hit .+ for [\d,.]+|takes [\d,.]+ \w* ?damage|holy water killed|Your blow finds/i],
  [
    'spell',
    /Magic Bolt|incantation|force (field|shield)|Transport|transform|paralyz|haste|increase might|all or nothing|enough mana|cast that spell|spell/i,
  ],
  ['skill', /Secret Fire|the Voice|Staff of Curunir|special skill|work a wonder|scry|throw/i],
  ['miss', /You blew it|\bmiss(es|ed)?\b|mess up|backfired|cannot strike back/i],
  ['status', /poison|blind|You feel ill|withering|slow down|stole your|ring vanishes/i],
];

export function classifyFightLine(line: string): FightLineKind {
  return fightLineKinds.find(([, pattern]) => pattern.test(line))?.[0] ?? 'plain';
}

/** The lines that tell of a kill, which a victory card tells again. */
export const killLinePatterns: readonly RegExp[] = [/^You killed it\./, /^You have earned [\d,]+ experience/];

export function isKillLine(line: string): boolean {
  const text = line.trim();
  return text !== '' && killLinePatterns.some((pattern) => pattern.test(text));
}

/** A card's lines without its kill lines, the others in order. */
export const withoutKillLines = (lines: readonly string[]): string[] => lines.filter((line) => !isKillLine(line));
