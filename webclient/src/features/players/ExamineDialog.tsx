// The hero card: the realm's examine answer as a character sheet, with a raven, a duel and the
// character's page for the player it names.
import {
  Box,
  Button,
  chakra,
  Modal,
  ModalBody,
  ModalCloseButton,
  ModalContent,
  ModalFooter,
  ModalOverlay,
  SimpleGrid,
} from '@chakra-ui/react';
import type { ReactNode } from 'react';
import { useMemo } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { t, v } from '../../shared/appearance/palettes';
import { openOutside } from '../../bridge/externalLinks';
import { siteOrigin } from '../../config';
import {
  examineNumber,
  examineNumberText,
  experiencePercent,
  heroName,
  isStaffCard,
  isYes,
  knownExamineFields,
  parseExamineText,
  splitStat,
} from './examine';
import { askDuel, sendRavenTo } from './playerActions';
import { clientKinds } from './playerInfo';
import { wrappedRealmText } from '../../shared/longRuns';

const serif = "'Iowan Old Style', 'Palatino Linotype', Palatino, Georgia, serif";
const mana = '#8561db';
const gold = v('gold');

/** The web site's page of a character. */
export function heroPageAddress(name: string): string {
  return new URL(`/hero/${encodeURIComponent(name)}`, siteOrigin).href;
}

function Section({ title, children }: { readonly title: string; readonly children: ReactNode }) {
  return (
    <Box marginTop="18px">
      <Box fontFamily={serif} fontSize="12px" fontWeight="bold" letterSpacing="0.14em" textTransform="uppercase" color={gold} marginBottom="8px">
        {title}
      </Box>
      {children}
    </Box>
  );
}

function Tile({ icon, colour, label, value, note }: { icon: string; colour: string; label: string; value: string; note?: string }) {
  return (
    <Box padding="8px 10px" borderRadius="8px" background={t('parchRgb', 0.05)} border={`1px solid ${t('goldRgb', 0.18)}`}>
      <Box fontSize="11px" color={v('faded')} display="flex" alignItems="center" gap="6px">
        <Box as="i" className={`ra ${icon}`} aria-hidden="true" color={colour} fontSize="14px" />
        {label}
      </Box>
      <Box fontSize="18px" fontFamily={serif} color={colour}>
        {value}
      </Box>
      {note !== undefined && (
        <Box fontSize="10px" color={v('faded')}>
          {note}
        </Box>
      )}
    </Box>
  );
}

type Tone = 'plain' | 'good' | 'warn' | 'bad';
const tones: Readonly<Record<Tone, { color: string; background: string }>> = {
  plain: { color: v('faded'), background: t('parchRgb', 0.06) },
  good: { color: gold, background: t('goldRgb', 0.14) },
  warn: { color: v('warn'), background: 'rgba(219,133,46,0.18)' },
  bad: { color: v('danger'), background: 'rgba(204,61,56,0.2)' },
};

function Chip({ tone, title, icon, children }: { tone: Tone; title?: string; icon?: string; children: ReactNode }) {
  return (
    <Box as="span" title={title} display="inline-flex" alignItems="center" gap="4px" fontSize="12px" padding="2px 8px" borderRadius="999px" {...tones[tone]}>
      {icon !== undefined && <Box as="i" className={`ra ${icon}`} aria-hidden="true" />}
      {children}
    </Box>
  );
}

const attributeNotes = { Energy: ' shield', Strength: ' sword', Quickness: ' quicksilver' } as const;

export interface ExamineDialogProps {
  readonly data: readonly string[];
  readonly onClose: () => void;
}

export function ExamineDialog({ data, onClose }: ExamineDialogProps) {
  const dispatch = useDispatch();
  const players = useClientSelector((state) => state.players);
  const card = useMemo(() => parseExamineText(data), [data]);
  const { fields } = card;
  const field = (key: string): string | undefined => fields.get(key);
  const name = useMemo(() => heroName(card.title, players.map((player) => player.name)), [card.title, players]);
  const staff = isStaffCard(card.title, field('Account'));
  const level = examineNumber(field('Level'));
  const experience = examineNumber(field('Experience'));
  const nextLevel = examineNumber(field('Next Level At'));
  const percent = experiencePercent(level, experience, nextLevel);
  const playsOn = field('Plays On');
  const playsOnIcon = clientKinds.find((kind) => kind.label === playsOn)?.icon ?? '🎮';

  const yesChip = (label: string, icon: string, value: string | undefined) => {
    const yes = isYes(value);
    return (
      <Chip key={label} tone={yes ? 'good' : 'plain'} icon={icon} title={`${label}: ${yes ? 'yes' : 'no'}`}>
        {yes ? label : `${label}: no`}
      </Chip>
    );
  };
  const staffValue = fields.has('Staff of Curunir') ? field('Staff of Curunir') : field('Staff of the Fallen Sage');
  const lives = field('Lives');
  const poison = field('Poison');
  const sin = field('Sin');
  const degenerated = field('Degenerated');
  const history: [string, string][] = [];
  for (const key of ['Age', 'Played For', 'Created On', 'Loaded On', 'Account', 'Network']) {
    const value = field(key);
    if (value === undefined || /unavailable/i.test(value) || /^<.*>$/.test(value.trim())) continue;
    history.push([key, key === 'Age' ? `${value} turns` : value]);
  }
  for (const [key, value] of fields) if (!knownExamineFields.has(key)) history.push([key, value]);

  const treasure = [
    ['Gold', 'ra-gold-bar', gold, 'Gold'],
    ['Gems', 'ra-gem', '#66ccf2', 'Gems'],
    ['Holy Water', 'ra-water-drop', '#9cc9e8', 'Holy Water'],
    ['Amulets', 'ra-gem-pendant', mana, 'Amulets'],
    ['Charms', 'ra-ankh', mana, 'Charms'],
    ['Tokens', 'ra-castle-emblem', '#c9a7f0', 'Tokens'],
    ['Staves / Crowns', 'ra-crown', gold, 'Staves/Crowns'],
  ] as const;

  return (
    <Modal isOpen onClose={onClose} size="2xl" scrollBehavior="inside" motionPreset="none" isCentered>
      <ModalOverlay background="rgba(5,7,12,0.7)" />
      <ModalContent className="hero-card" background={v('deep')} color={v('parch')} border={`1px solid ${t('goldRgb', 0.55)}`} borderRadius="14px">
        <ModalCloseButton />
        <ModalBody paddingTop="20px">
          <Box display="flex" alignItems="center" gap="10px" flexWrap="wrap" paddingRight="28px">
            <Box as="h2" fontFamily={serif} fontSize="26px" margin={0}>
              {wrappedRealmText(card.title)}
            </Box>
            {fields.has('Level') && (
              <Box as="span" fontSize="12px" fontWeight="bold" padding="2px 10px" borderRadius="999px" background={gold} color={v('onGold')}>
                Lv {wrappedRealmText(field('Level') ?? '')}
              </Box>
            )}
          </Box>
          <Box display="flex" flexWrap="wrap" gap="4px 14px" fontSize="13px" color={v('faded')} marginTop="4px">
            {field('Location') !== undefined && (
              <span>
                <i className="ra ra-wooden-sign" aria-hidden="true" /> {wrappedRealmText(field('Location') ?? '')}
              </span>
            )}
            {field('Channel') !== undefined && <span>Channel {wrappedRealmText(field('Channel') ?? '')}</span>}
            {playsOn !== undefined && (
              <span>
                {playsOnIcon} {wrappedRealmText(playsOn)}
              </span>
            )}
            {field('Gender') !== undefined && <span>{wrappedRealmText(field('Gender') ?? '')}</span>}
            {field('Away') !== undefined && (
              <chakra.span color={gold} title={field('Away')}>
                💤 Away
              </chakra.span>
            )}
          </Box>
          {field('House') !== undefined && (
            <Box fontSize="13px" marginTop="4px" title="Their bloodline (/house)">
              🛡️ House <chakra.span color={gold}>{wrappedRealmText(field('House') ?? '')}</chakra.span>
            </Box>
          )}

          {nextLevel > 0 && (
            <Box marginTop="14px">
              <Box display="flex" justifyContent="space-between" fontSize="12px" color={v('faded')}>
                <span>Experience {experience.toLocaleString()}</span>
                <span>Next level at {nextLevel.toLocaleString()}</span>
              </Box>
              <Box height="8px" borderRadius="4px" background={t('parchRgb', 0.1)} overflow="hidden" marginTop="4px">
                <Box
                  className="hero-experience"
                  height="100%"
                  width={`${percent}%`}
                  background={`linear-gradient(90deg, ${v('goldDim')}, ${gold})`}
                />
              </Box>
            </Box>
          )}

          <Section title="Attributes">
            <SimpleGrid minChildWidth="150px" spacing="8px">
              {(
                [
                  ['Energy', 'ra-hearts', '#cc3d38'],
                  ['Strength', 'ra-muscle-up', '#db852e'],
                  ['Quickness', 'ra-player-dodge', '#2eb3a3'],
                ] as const
              ).map(([label, icon, colour]) => {
                const stat = splitStat(field(label));
                const note = stat.bonus !== 0 ? `${stat.base.toLocaleString()} + ${stat.bonus.toLocaleString()}${attributeNotes[label]}` : undefined;
                return (
                  <Tile key={label} icon={icon} colour={colour} label={label} value={stat.total.toLocaleString()} {...(note ? { note } : {})} />
                );
              })}
              <Tile icon="ra-brain-freeze" colour="#c9a7f0" label="Brains" value={examineNumberText(field('Brains'))} />
              <Tile icon="ra-crystal-ball" colour={mana} label="Magic Level" value={examineNumberText(field('Magic Level'))} />
              <Tile icon="ra-fairy-wand" colour={mana} label="Mana" value={examineNumberText(field('Mana'))} />
            </SimpleGrid>
          </Section>

          {treasure.some(([key]) => fields.has(key)) && (
            <Section title="Treasure">
              <SimpleGrid minChildWidth="110px" spacing="8px">
                {treasure
                  .filter(([key]) => fields.has(key))
                  .map(([key, icon, colour, label]) => (
                    <Tile key={key} icon={icon} colour={colour} label={label} value={examineNumberText(field(key))} />
                  ))}
              </SimpleGrid>
            </Section>
          )}

          <Section title="Relics and condition">
            <Box display="flex" flexWrap="wrap" gap="6px">
              {yesChip('Blessing', 'ra-angel-wings', field('Blessing'))}
              {yesChip('Palantir', 'ra-crystal-ball', field('Palantir'))}
              {yesChip('Ring', 'ra-fire-ring', field('Ring'))}
              {yesChip('Virgin', 'ra-virgo', field('Virgin'))}
              {yesChip('Staff of Curunír', 'ra-crystal-wand', staffValue)}
              {lives !== undefined && <Chip tone={examineNumber(lives) > 0 ? 'good' : 'plain'}>♥ Lives {wrappedRealmText(lives)}</Chip>}
              {field('Cloaked') !== undefined && (
                <Chip tone={isYes(field('Cloaked')) ? 'warn' : 'plain'} icon="ra-hood">
                  {isYes(field('Cloaked')) ? ' Cloaked' : ' Cloaked: no'}
                </Chip>
              )}
              {field('Blind') !== undefined && <Chip tone={isYes(field('Blind')) ? 'bad' : 'plain'}>{isYes(field('Blind')) ? 'Blind' : 'Blind: no'}</Chip>}
              {poison !== undefined && <Chip tone={examineNumber(poison) > 0 ? 'bad' : 'plain'}>☠ Poison {examineNumber(poison).toFixed(2)}</Chip>}
              {sin !== undefined && (
                <Chip tone={examineNumber(sin) >= 1 ? 'bad' : examineNumber(sin) > 0 ? 'warn' : 'plain'}>Sin {examineNumber(sin).toFixed(4)}</Chip>
              )}
              {degenerated !== undefined && <Chip tone={examineNumber(degenerated) > 1 ? 'warn' : 'plain'}>Degenerated {wrappedRealmText(degenerated)}</Chip>}
            </Box>
          </Section>

          <Section title="Blessings and curses in effect">
            {card.buffs.length === 0 ? (
              <Box fontSize="13px" color={v('faded')}>
                None
              </Box>
            ) : (
              card.buffs.map((buff, at) => (
                <Box key={at} fontSize="13px">
                  ✦ {wrappedRealmText(buff)}
                </Box>
              ))
            )}
          </Section>

          {(history.length > 0 || card.extra.length > 0) && (
            <Section title="History">
              <Box display="grid" gridTemplateColumns="max-content 1fr" gap="2px 14px" fontSize="13px">
                {history.map(([key, value]) => (
                  <Box key={key} display="contents">
                    <Box color={v('faded')}>{key}</Box>
                    <Box overflowWrap="anywhere">{wrappedRealmText(value)}</Box>
                  </Box>
                ))}
              </Box>
              {card.extra.map((line, at) => (
                <Box key={at} fontSize="12px" color={v('faded')} marginTop="2px">
                  {wrappedRealmText(line)}
                </Box>
              ))}
            </Section>
          )}
        </ModalBody>
        {name !== undefined && (
          <ModalFooter gap="8px" flexWrap="wrap">
            <Button
              size="sm"
              variant="outline"
              onClick={() => {
                onClose();
                sendRavenTo(dispatch, name);
              }}
            >
              Send a raven
            </Button>
            <Button
              size="sm"
              variant="outline"
              onClick={() => {
                onClose();
                askDuel(name);
              }}
            >
              Challenge to a duel
            </Button>
            {!staff && (
              <Button size="sm" variant="outline" onClick={() => openOutside(heroPageAddress(name))}>
                Character page ↗
              </Button>
            )}
          </ModalFooter>
        )}
      </ModalContent>
    </Modal>
  );
}
