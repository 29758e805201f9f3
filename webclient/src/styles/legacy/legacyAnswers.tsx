// The Legacy style's answer buttons and compass, with their own throttled keys: a press flashes
// its button for 100 ms, and a labelled button or a live compass sends the answer.
import { Box, Button } from '@chakra-ui/react';
import { useEffect, useMemo, useRef, useState } from 'react';
import { useDispatch, useStore } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { ignoreGameKey, isRepeatClick } from '../../shared/gameKeys';
import { clientConfig } from '../../config';
import { clearButtons, deactivateCompass } from '../../features/answers/buttonsSlice';
import { answerButton } from '../../link/packetDispatch';
import type { ClientState } from '../../store/clientStore';
import { createPressThrottle } from './legacyRules';
import { wrappedRealmText } from '../../shared/longRuns';

const flashMs = 100;

/** The index flashing after the group's last press, none 100 ms later. */
function useFlash(): [number | null, (index: number) => void] {
  const [active, setActive] = useState<number | null>(null);
  const timer = useRef(0);
  useEffect(() => () => window.clearTimeout(timer.current), []);
  const flash = (index: number): void => {
    setActive(index);
    window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => setActive(null), flashMs);
  };
  return [active, flash];
}

/** A window key handler for one group: `keyIndex` maps a key code to the index it presses. */
function useGroupKeys(keyIndex: (keyCode: number) => number | undefined, press: (index: number, stale: boolean) => void): void {
  const store = useStore<ClientState>();
  const latest = useRef({ keyIndex, press });
  latest.current = { keyIndex, press };
  const throttled = useMemo(
    () =>
      createPressThrottle<number>(
        (index, stale) => latest.current.press(index, stale),
        () => store.getState().buttons,
        clientConfig.buttonPressDelay,
        { setTimer: (callback, ms) => window.setTimeout(callback, ms) },
      ),
    [store],
  );
  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      if (ignoreGameKey(event)) return;
      const index = latest.current.keyIndex(event.keyCode);
      if (index !== undefined) throttled(index);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [throttled]);
}

export function ActionButtons() {
  const buttons = useClientSelector((state) => state.buttons);
  const store = useStore<ClientState>();
  const dispatch = useDispatch();
  const [active, flash] = useFlash();

  const send = (index: number): void => {
    if ((store.getState().buttons[index] ?? '') === '') return;
    dispatch(clearButtons());
    answerButton(index);
  };
  useGroupKeys(
    (code) => {
      if (code >= 49 && code <= 56) return code - 49;
      if (code === 32) {
        const first = store.getState().buttons.findIndex((label) => label.trim() !== '');
        return first < 0 ? undefined : first;
      }
      return undefined;
    },
    (index, stale) => {
      flash(index);
      if (!stale) send(index);
    },
  );

  return (
    <Box className="actions-container" display="flex" paddingY="16px" paddingX="4px" gap="4px" flex="none">
      {buttons.map((label, index) => (
        <Box key={index} className="action-btn" flex="1 1 0" minWidth={0}>
          <Button
            width="100%"
            className={active === index ? 'active' : undefined}
            data-active={active === index ? '' : undefined}
            fontSize="0.8rem"
            border="1px solid darkgray"
            whiteSpace="normal"
            minHeight="2.5rem"
            height="auto"
            lineHeight={1.15}
            paddingY="4px"
            onClick={(event) => {
              if (!isRepeatClick(event)) send(index);
            }}
          >
            {wrappedRealmText(label)}
          </Button>
          <Box className="action-icon" textAlign="center" textTransform="uppercase" marginTop="8px" position="relative">
            <Box position="absolute" top="10px" left="2.5%" width="95%" height="2px" background="highlightDark" />
            <img className="img" src={`images/label.${index + 1}.gif`} alt={String(index)} style={{ position: 'relative', display: 'inline-block' }} />
          </Box>
        </Box>
      ))}
    </Box>
  );
}

/** The compass buttons as laid out, with the keypad digit that presses each. */
export const compassCells = [
  { label: 'NW', index: 8, keypad: 7 },
  { label: 'N', index: 9, keypad: 8 },
  { label: 'NE', index: 10, keypad: 9 },
  { label: 'W', index: 11, keypad: 4 },
  { label: 'Rest', index: 12, keypad: 5 },
  { label: 'E', index: 13, keypad: 6 },
  { label: 'SW', index: 14, keypad: 1 },
  { label: 'S', index: 15, keypad: 2 },
  { label: 'SE', index: 16, keypad: 3 },
] as const;

export function CompassPad() {
  const compass = useClientSelector((state) => state.compass);
  const store = useStore<ClientState>();
  const dispatch = useDispatch();
  const [active, flash] = useFlash();

  const send = (index: number): void => {
    if (!store.getState().compass) return;
    dispatch(deactivateCompass());
    answerButton(index);
  };
  useGroupKeys(
    // The keypad's digits with Num Lock on: 97 is 1, 105 is 9.
    (code) => compassCells.find((cell) => code === 96 + cell.keypad)?.index,
    (index, stale) => {
      flash(index);
      if (!stale) send(index);
    },
  );

  return (
    <Box className="compass-container" display="grid" gridTemplateColumns="repeat(3, minmax(0, 1fr))" gap="4px" flex="none">
      {compassCells.map((cell) => (
        <Box key={cell.index} className="compass-btn">
          <Button
            width="100%"
            minWidth={0}
            paddingX="2px"
            border="1px solid darkgray"
            className={[`compass-${cell.index}`, active === cell.index ? 'active' : ''].filter(Boolean).join(' ')}
            data-active={active === cell.index ? '' : undefined}
            isDisabled={!compass}
            onClick={(event) => {
              if (isRepeatClick(event)) return;
              event.currentTarget.blur();
              send(cell.index);
            }}
          >
            {cell.label}
          </Button>
        </Box>
      ))}
    </Box>
  );
}
