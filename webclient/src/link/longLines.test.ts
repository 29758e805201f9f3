// Lines padded with long runs of blanks, digits, brackets and separators: every tag reads as it
// does without them, and reading stays linear. A quadratic pattern spends many seconds on one
// of these lines (a run that the pattern can split in many ways, followed by a character that
// makes it fail, is its worst case), so each is padded where its pattern actually scans.
import { describe, expect, it } from 'vitest';
import { parseTableLine, isTableTalk, parseWagerRange } from '../features/blackjack/tableLine';
import { parseForgeLine } from '../features/forge/forgeLine';
import { parseCardTag } from '../features/cards/cardTags';
import { decodeCardMessage, plainStoryLine, splitCardText } from '../features/cards/cardMessage';
import { inferEmblem } from '../features/cards/emblemRules';
import { classifyFightLine, isKillLine } from '../features/cards/fightLines';
import { cardMonsterName, cardPersonName, portraitSlugs } from '../features/cards/portraits';
import { parseRollingNumber } from '../features/cards/RollingNumber';
import type { StoryCard } from '../features/cards/storyCard';
import { parseIsleLine } from '../features/character/isleLine';
import { parseMentionLine, parseReactLine } from '../features/chat/chatTags';
import { channelOfInfo, linkifyUrls, parseEmote } from '../features/chat/chatText';
import { mentionsName } from '../features/chat/mentionsName';
import { parseChatLine } from '../features/chat/parseChatLine';
import { reactionKey } from '../features/chat/reactions';
import { parseRealmClockLine, parseRealmGoal, seasonLook } from '../features/clock/clockLines';
import { parseBannersLine, parseDeedLine, parseDeedsEndLine, parseDeedsNoteLine, parseListTag, titlesTag } from '../features/deeds/deedLines';
import { parseEncounter } from '../features/encounters/parseEncounter';
import { parseSignLine, parseSignRemoveLine } from '../features/maps/signLines';
import { parseClientLine } from '../features/players/clientLine';
import { examineNumber, heroName, isStaffCard, parseExamineText, splitStat, wagerOf, wholeNumberOrZero } from '../features/players/examine';
import { heraldRename } from '../features/players/heraldRename';
import { playerDescription } from '../features/players/playerInfo';
import { parseRavenCapsLine, parseRavenLine, parseRavenResultLine, parseRavensLine } from '../features/ravens/ravenLines';
import { cleanRavenText, firstWord, isAnswerableName } from '../features/ravens/ravenText';
import { parseSentRaven } from '../features/ravens/sentRaven';
import { parseRealmLine } from '../features/realms/realmLine';
import { riddleText } from '../features/riddles/RiddleCard';
import { parseRiddleLine, parseSmokeLine } from '../features/riddles/riddleLines';
import { smokePromptText } from '../features/riddles/smokeRound';
import { parseFxLine, parseWeatherLine } from '../features/weather/weather';
import { parsePushTicketLine } from '../features/alerts/pushTicketLine';
import { isAwaySignedOutLine, isAwaySupportedLine } from '../session/awayLines';
import { parseMfaSetupLine, parsePasskeyLine } from '../session/passkeyLines';
import { parseOpenPageUrl } from '../session/passkeys';
import { parseResumeLine } from '../session/resumeMachine';
import { parseSigninLine } from '../session/signinKeys';
import { parseStaffLine } from '../session/staffLine';
import { chatLineText, examineWindowLines, userRowText } from '../styles/java/javaText';
import { promptText } from '../styles/original/originalPrompt';
import { seasonName } from '../styles/terminal/terminalText';
import { PacketFramer, readInteger } from './framer';
import { featureLineHooks } from './lineRouter';
import { readNumber } from './packetDispatch';
import { dispatchHarness, packet } from './testing/dispatchHarness';
import { readDecimalNumber, readSignedWholeNumber, readWholeNumber } from './wireNumbers';

const blanks = ' '.repeat(200_000);
const key = 'c0'.repeat(32);

describe('tag lines with 200,000 blanks inside and after their text', () => {
  it.each<{ name: string; read: () => unknown; expected: unknown }>([
    {
      name: 'reaction',
      read: () => parseReactLine(`MORVENDEL_REACT:k1:smile:Bob${blanks}the Bold${blanks}`),
      expected: { key: 'k1', code: 'smile', name: `Bob${blanks}the Bold` },
    },
    { name: 'mention', read: () => parseMentionLine(`MORVENDEL_MENTION:Ann:12:hello${blanks}there${blanks}`), expected: 'Ann' },
    {
      name: 'deed',
      read: () => parseDeedLine(`MORVENDEL_DEED:7:2:5:40:100:Wolf${blanks}slayer${blanks}`),
      expected: { num: 7, tier: 2, maxTier: 5, progress: 40, next: 100, name: `Wolf${blanks}slayer` },
    },
    {
      name: 'end of the deeds',
      read: () => parseDeedsEndLine(`MORVENDEL_DEEDS_END:1:2:3:Wolf${blanks}slayer${blanks}`),
      expected: { bonus: { xp: 1, gold: 2, gear: 3 }, wearing: `Wolf${blanks}slayer` },
    },
    {
      name: 'signpost',
      read: () => parseSignLine(`MORVENDEL_SIGN:4:-3:8:Ann:Beware${blanks}the ford${blanks}`),
      expected: { id: 4, x: -3, y: 8, author: 'Ann', text: `Beware${blanks}the ford` },
    },
    {
      name: 'raven',
      read: () => parseRavenLine(`MORVENDEL_RAVEN:9:1700:1:Ann:Meet${blanks}at dawn${blanks}`),
      expected: { id: 9, time: 1700, isNew: true, from: 'Ann', text: `Meet${blanks}at dawn` },
    },
    { name: 'raven result', read: () => parseRavenResultLine(`MORVENDEL_RAVEN_RESULT:Sent${blanks}!${blanks}`), expected: `Sent${blanks}!` },
    { name: 'raven capabilities', read: () => parseRavenCapsLine(`MORVENDEL_RAVEN_CAPS:delete${blanks},sent${blanks}`), expected: `delete${blanks},sent` },
    {
      name: 'sign-in key with an account whose name is refused',
      read: () => parseSigninLine(`MORVENDEL_SIGNIN_KEY:${key}:Ann${blanks}x${blanks}`),
      expected: { kind: 'ignore' },
    },
    {
      name: 'sign-in key with an account, blanks after it',
      read: () => parseSigninLine(`MORVENDEL_SIGNIN_KEY:${key}:Ann${blanks}`),
      expected: { kind: 'key', key, account: 'Ann' },
    },
    { name: 'forget', read: () => parseSigninLine(`MORVENDEL_SIGNIN_FORGET:Ann${blanks}x${blanks}`), expected: { kind: 'ignore' } },
    { name: 'forget all', read: () => parseSigninLine(`MORVENDEL_SIGNIN_FORGET${blanks}`), expected: { kind: 'forget' } },
    { name: 'switch', read: () => parseSigninLine(`MORVENDEL_SIGNIN_SWITCH:Ann${blanks}`), expected: { kind: 'switch', account: 'Ann' } },
    { name: 'carriage returns after a failure', read: () => parseSigninLine(`MORVENDEL_SIGNIN_FAILED${'\r'.repeat(200_000)}`), expected: { kind: 'failed' } },
    { name: 'resume pass', read: () => parseResumeLine(`MORVENDEL_RESUME:${key}${blanks}x`), expected: { kind: 'ignore' } },
  ])('$name', ({ read, expected }) => {
    expect(read()).toEqual(expected);
  });
});

describe('every tag through the packet dispatch, padded where its pattern scans', () => {
  // Each tag up to the field whose pattern reads the padding; the padding ends in a letter.
  const tags = [
    'MORVENDEL_AWAY:', 'MORVENDEL_AWAY_SIGNED_OUT', 'MORVENDEL_BANNERS:', 'MORVENDEL_BJ|10h|7c.?|',
    'MORVENDEL_CARD_END|gA|', 'MORVENDEL_CLIENT:', 'MORVENDEL_DEED:1:1:1:1:1:', 'MORVENDEL_DEEDS_END:1:1:1:', 'MORVENDEL_DEEDS_NOTE:',
    'MORVENDEL_ENCOUNTER:fragment:', 'MORVENDEL_FORGE|Sword~', 'MORVENDEL_FX:tint:', 'MORVENDEL_GOAL:1:2:3:4:',
    'MORVENDEL_ISLE:1,1,1,1,', 'MORVENDEL_MENTION:Ann:1:', 'MORVENDEL_MFA_SETUP:', 'MORVENDEL_OPEN:',
    `MORVENDEL_PASSKEY:login:${key}`, 'MORVENDEL_PUSHTOKEN:', 'MORVENDEL_RAVEN:1:1:1:Ann:', 'MORVENDEL_RAVENS:', 'MORVENDEL_RAVEN_CAPS:',
    'MORVENDEL_RAVEN_END', 'MORVENDEL_RAVEN_RESULT:', 'MORVENDEL_RAVEN_SENT:1:2:Ann:', 'MORVENDEL_RAVEN_SENT_END', 'MORVENDEL_REACT:k:smile:',
    'MORVENDEL_REALM:1:', 'MORVENDEL_REALMS:staff', 'MORVENDEL_RIDDLE:', 'MORVENDEL_SIGN:1:1:1:Ann:', 'MORVENDEL_SIGN_REMOVE:',
    'MORVENDEL_SMOKE:a:1:1:1:', 'MORVENDEL_TITLES:', 'MORVENDEL_WEATHER:rain:', 'Season effects: ', 'Season event: a; ',
    'Realm time: 10:20 (Day), ', 'Realm date: ', '(1) - Ann:', '[Staff] Ann:',
  ];
  // The page's own parsers; the resume and sign-in lines are read by their parsers above.
  const { resumeLine: _resume, signinLine: _signin, ...parsers } = featureLineHooks;

  it.each(tags)('%s', (tag) => {
    const harness = dispatchHarness({ router: parsers });
    for (const padding of [blanks, '1'.repeat(200_000)]) {
      const line = `${tag}${padding}y`;
      harness.feed(packet(11, line), packet(27, line), packet(30, line), packet(11, 'after'));
      // The stream went on past the padded lines.
      expect(harness.store.getState().messages.at(-1)).toBe('after');
    }
  });
});

/** A card whose only line is the text. */
const cardWith = (kind: string, title: string, line: string): StoryCard => ({
  id: 1,
  kind,
  emblem: '',
  title,
  sub: '',
  lines: [line],
  chips: [],
  extra: '',
});

const run = 200_000;

/** The runs each reader is padded with: blanks, digits, brackets, and the reader's own separator. */
const paddings = (separator: string): readonly (readonly [string, string])[] => [
  ['blanks', `${' '.repeat(run)}y`],
  ['digits', `${'1'.repeat(run)}x`],
  ['brackets', '[('.repeat(run / 2)],
  [`"${separator}"`, `${separator.repeat(run / separator.length)}y`],
];

/** Every reader of the realm's text, each with the padding put where its pattern scans. */
const readers: readonly (readonly [name: string, separator: string, read: (pad: string) => unknown])[] = [
  ['stat packet number', '.', (pad) => readNumber(pad)],
  ['packet number line', '-', (pad) => readInteger(pad)],
  ['framer', '\r', (pad) => new PacketFramer(() => {}).push(`42\n10\n20\n${pad}\n`)],
  ['framer count line', ' ', (pad) => new PacketFramer(() => {}).push(`35\n${pad}\n`)],
  ['whole number', ',', (pad) => readWholeNumber(pad)],
  ['signed whole number', '-', (pad) => readSignedWholeNumber(pad)],
  ['decimal number', '.', (pad) => readDecimalNumber(`1${pad}`)],
  ['gambler table', '|', (pad) => parseTableLine(`MORVENDEL_BJ|10h|7c.?|${pad}|?|100|500|play||0`)],
  ['gambler table hand', '.', (pad) => parseTableLine(`MORVENDEL_BJ|${pad}|7c|1|?|100|500|play||0`)],
  ['table talk', ' ', (pad) => isTableTalk(`You put ${pad} gold on the crate.`)],
  ['wager range', ',', (pad) => parseWagerRange(`(${pad} to 5 gold`)],
  ['forge', '~', (pad) => parseForgeLine(`MORVENDEL_FORGE|Sword~${pad}~3|Shield~1~${pad}`)],
  ['card tag', '|', (pad) => parseCardTag(`MORVENDEL_CARD_END|gA~${pad}|${pad}~5`)],
  ['one-line card tag', '~', (pad) => parseCardTag(`MORVENDEL_CARD_ONE|find|${pad}|t|s|g${pad}|x`)],
  ['card entry', '"', (pad) => decodeCardMessage(`\u0001CARD{"id":1,${pad}`)],
  ['plain story line', '\u0001', (pad) => plainStoryLine(`\u0001${pad}`)],
  ['card title', '.', (pad) => splitCardText(cardWith('find', '', `Hi${pad}`))],
  ['emblem', ' ', (pad) => inferEmblem('', `found and equipped ${pad}`, `found and equipped ${pad}`)],
  ['fight line', ' ', (pad) => classifyFightLine(`You hit ${pad} for ${pad}`)],
  ['kill line', ',', (pad) => isKillLine(`You have earned ${pad}`)],
  ['portrait names', '-', (pad) => portraitSlugs(`A Red ${pad}-drake`)],
  ['monster and person', ' ', (pad) => [cardMonsterName(cardWith('victory', `${pad} is slain`, '')), cardPersonName(cardWith('find', pad, pad))]],
  ['rolling number', ',', (pad) => parseRollingNumber(`+1${pad}`)],
  ['isle goods', ',', (pad) => parseIsleLine(`MORVENDEL_ISLE:1,1,1,1,${pad}`)],
  ['reaction', ':', (pad) => parseReactLine(`MORVENDEL_REACT:k1:smile:${pad}`)],
  ['mention', ':', (pad) => parseMentionLine(`MORVENDEL_MENTION:Ann:${pad}:${pad}`)],
  ['chat line', ':', (pad) => parseChatLine(`[Staff] (${pad}) - Bob${pad}: ${pad}`)],
  ['addresses', '](', (pad) => linkifyUrls(`http://a ${pad}`)],
  ['emote', ' ', (pad) => parseEmote(`*Ann ${pad}`, new Set(['ann']))],
  ['channel of an info', '-', (pad) => channelOfInfo(`F-1${pad}`)],
  ['mention test', '@', (pad) => mentionsName(`@Ann${pad}`, 'Ann')],
  ['reaction key', ') - ', (pad) => reactionKey(`(${pad}) - Bob`, pad)],
  ['realm clock', ';', (pad) => ['Season effects: ', 'Season event: a; ', 'Realm time: 10:20 (Day), ', 'Realm date: '].map((tag) => parseRealmClockLine(`${tag}${pad}`))],
  ['season look', ')', (pad) => seasonLook(`Spring${pad}(${pad}`)],
  ['weekly goal', ':', (pad) => [parseRealmGoal(`MORVENDEL_GOAL:1:2:3:4:${pad}`), parseRealmGoal(`MORVENDEL_GOAL:${pad}:2:3:4:`)]],
  ['deed', ':', (pad) => parseDeedLine(`MORVENDEL_DEED:1:1:1:1:${pad}:Wolf`)],
  ['end of the deeds', ':', (pad) => parseDeedsEndLine(`MORVENDEL_DEEDS_END:1:${pad}:3:${pad}`)],
  ['titles and banners', ',', (pad) => [parseListTag(`${titlesTag}${pad}`, titlesTag), parseBannersLine(`MORVENDEL_BANNERS:A=${pad}`), parseDeedsNoteLine(`MORVENDEL_DEEDS_NOTE:${pad}`)]],
  ['encounter', ':', (pad) => ['fragment', 'ent', 'lock', 'palantir'].map((kind) => parseEncounter(`MORVENDEL_ENCOUNTER:${kind}:${pad}:0:0:0:hint`, 0))],
  ['signpost', ':', (pad) => [parseSignLine(`MORVENDEL_SIGN:1:${pad}:1:Ann:x`), parseSignRemoveLine(`MORVENDEL_SIGN_REMOVE:${pad}`)]],
  ['client kind', ':', (pad) => parseClientLine(`MORVENDEL_CLIENT:Ann${pad}:web${pad}`)],
  ['examine answer', ':', (pad) => parseExamineText([`Ann${pad}`, `Level: ${pad}`, `Gender: Male${pad}Poison:${pad}`, 'Buffs:', pad])],
  ['examine numbers', '.', (pad) => [wholeNumberOrZero(pad), examineNumber(pad), wagerOf(pad)]],
  ['examine stat', '+', (pad) => splitStat(`${pad}(${pad}+${pad}`)],
  ['hero name', ' ', (pad) => [heroName(`Ann${pad}the Bold`, ['Ann']), heroName(`Ann${pad}I${pad}x`, []), isStaffCard(pad, pad)]],
  ['herald and description', ' ', (pad) => [heraldRename(`Bashar${pad}General`), playerDescription(`F${pad}-1`)]],
  ['ravens', ':', (pad) => [parseRavensLine(`MORVENDEL_RAVENS:${pad}`), parseRavenLine(`MORVENDEL_RAVEN:1:${pad}:1:Ann:x`), parseRavenResultLine(`MORVENDEL_RAVEN_RESULT:${pad}`), parseRavenCapsLine(`MORVENDEL_RAVEN_CAPS:${pad}`)]],
  ['sent raven', ':', (pad) => [parseSentRaven(`MORVENDEL_RAVEN_SENT:1:2:Ann:${pad}`, true), parseSentRaven(`MORVENDEL_RAVEN_SENT:1:2:Ann:x:${pad}`, true)]],
  ['raven text', ' ', (pad) => [firstWord(pad), cleanRavenText(pad), isAnswerableName(pad)]],
  ['realm', ':', (pad) => parseRealmLine(`MORVENDEL_REALM:1:${pad}`)],
  ['riddle prompt', '(', (pad) => riddleText(`Riddle me${pad}`)],
  ['riddle and smoke tags', ':', (pad) => [parseRiddleLine(`MORVENDEL_RIDDLE:${pad}`, 0), parseSmokeLine(`MORVENDEL_SMOKE:ring:1:3:${pad}:900`, 0)]],
  ['smoke prompt', '.', (pad) => smokePromptText(`Blow${pad}The best ring is near 1${pad}`)],
  ['weather', ':', (pad) => [parseWeatherLine(`MORVENDEL_WEATHER:rain:${pad}`), parseFxLine(`MORVENDEL_FX:tint:${pad}{`, 0), parseFxLine(`MORVENDEL_FX:tint:#fff:${pad}`, 0)]],
  ['session tags', ':', (pad) => [parsePushTicketLine(`MORVENDEL_PUSHTOKEN:${pad}`), parsePasskeyLine(`MORVENDEL_PASSKEY:login:${pad}`), parseMfaSetupLine(`MORVENDEL_MFA_SETUP:${pad}`), parseOpenPageUrl(`MORVENDEL_OPEN:${pad}`), parseStaffLine(`MORVENDEL_REALMS:${pad}`), isAwaySupportedLine(`MORVENDEL_AWAY:1${pad}`), isAwaySignedOutLine(`MORVENDEL_AWAY_SIGNED_OUT${pad}`)]],
  ['resume and sign-in tags', ':', (pad) => [parseResumeLine(`MORVENDEL_RESTARTING:${pad}`), parseSigninLine(`MORVENDEL_SIGNIN_KEY:${key}:${pad}`), parseSigninLine(`MORVENDEL_SIGNIN_SWITCH:${pad}`)]],
  ['season name', ')', (pad) => seasonName(`Spring${pad}(${pad}`)],
  ['Java examine window', ' ', (pad) => examineWindowLines([`Ann${pad}`, `Level: 1${pad}x`])],
  ['Java rows', '-', (pad) => [userRowText('Ann', `F ${pad}`), chatLineText({ name: pad, text: `**${pad}` })]],
  ['Original prompt', ' ', (pad) => promptText([pad, pad])],
];

describe('every reader of the realm\'s text over long runs', () => {
  const cases = readers.flatMap(([name, separator, read]) =>
    paddings(separator).map(([padding, pad]) => ({ name: `${name}, ${padding}`, read: () => read(pad) })),
  );

  // A linear reader takes milliseconds on these runs; one that backtracks over a run of 200,000
  // takes minutes, so it cannot finish inside the test's time limit, however busy the machine.
  it.each(cases)('$name reads without failing or stalling', ({ read }) => {
    expect(read).not.toThrow();
  }, 20_000);
});
