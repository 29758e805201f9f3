// The untyped encounters (the map fragment, the seeing-stone, the marsh lights): a framed scene
// over the game whose buttons are the server's answer buttons.
import { Button, chakra } from '@chakra-ui/react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { answerControls } from '../answers/answerControls';
import { dialogActions } from '../dialogs/dialogSlice';
import type { Encounter } from './encounter';
import { MapFragmentArt, MarshArt, PalantirArt } from './encounterArt';
import { EncounterFrame } from './EncounterFrame';
import { cardSerif, encounterButtonLabel, encounterPalettes } from './encounterLook';
import { isTypedEncounter } from './parseEncounter';
import { wrappedRealmText } from '../../shared/longRuns';

type FramedEncounter = Exclude<Encounter, { kind: 'ent' | 'lock' }>;

function Scene({ encounter }: { encounter: FramedEncounter }) {
  const muted = encounterPalettes[encounter.kind].muted;
  const note = (text: string) => (
    <chakra.p fontStyle="italic" fontSize="13px" color={muted} margin={0}>
      {text}
    </chakra.p>
  );
  switch (encounter.kind) {
    case 'fragment':
      return (
        <>
          <MapFragmentArt dx={encounter.dx} dy={encounter.dy} />
          <chakra.p fontFamily={cardSerif} fontSize="16px" margin={0}>
            {wrappedRealmText(encounter.hint)}
          </chakra.p>
          {note('Type /fragment to read it again.')}
        </>
      );
    case 'palantir':
      return (
        <>
          <PalantirArt />
          <chakra.p fontFamily={cardSerif} fontSize="17px" margin={0}>
            {wrappedRealmText(encounter.text)}
          </chakra.p>
          {encounter.sight === 1 && note('Look longer, and the stone will take its price.')}
        </>
      );
    case 'marsh':
      return (
        <>
          <MarshArt />
          <chakra.p fontFamily={cardSerif} fontSize="17px" margin={0}>
            Pale lights drift over the black water, beckoning.
          </chakra.p>
          {note('Something lost may lie out there... or only the mire.')}
        </>
      );
  }
}

export function EncounterOverlay() {
  const encounter = useClientSelector((state) => state.dialog.encounter);
  const dispatch = useDispatch();
  const controls = answerControls();
  if (encounter === undefined || isTypedEncounter(encounter)) return null;
  const offered = controls.buttons
    .map((label, index) => ({ label: label.trim(), index }))
    .filter((button) => button.label !== '');
  if (offered.length === 0) return null;
  const palette = encounterPalettes[encounter.kind];
  const choose = (index: number): void => {
    dispatch(dialogActions.setEncounter(undefined));
    controls.answer(index);
  };
  return (
    <EncounterFrame
      kind={encounter.kind}
      footer={offered.map((button, order) => (
        <Button
          key={button.index}
          fontFamily={cardSerif}
          variant={order === 0 ? 'solid' : 'ghost'}
          background={order === 0 ? palette.accent : 'transparent'}
          color={order === 0 ? palette.accentText : palette.muted}
          onClick={() => choose(button.index)}
        >
          {encounterButtonLabel(button.label)}
        </Button>
      ))}
    >
      <Scene encounter={encounter} />
    </EncounterFrame>
  );
}
