// The ledger of deeds as a text panel, driven by typed commands as well as by clicks.
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { usePanelPrompt } from '../textmode/panelCommands';
import { TerminalCommand } from '../textmode/TerminalCommand';
import { TerminalPrompt } from '../textmode/TerminalPrompt';
import { isDeedEarned } from './deedLogic';
import { useDeedsRequest, requestDeeds, wearTitle } from './deedsRequests';
import { closeDeeds } from './deedsSlice';
import type { DeedCard } from './deedsSlice';
import { deedHelpLines, deedLine, deedTotals, parseDeedCommand } from './deedTerminal';
import { wrappedRealmText } from '../../shared/longRuns';

export function TerminalDeeds() {
  const dispatch = useDispatch();
  const deeds = useClientSelector((state) => state.deeds);
  const { input, setInput, message, setMessage, help, toggleHelp, take } = usePanelPrompt(deeds.open);
  useDeedsRequest(deeds.open);

  const close = (): void => void dispatch(closeDeeds());
  const takeOff = (): void => {
    wearTitle();
    setMessage('You put your title aside.');
  };
  const wear = (card: DeedCard): void => {
    wearTitle(card.num);
    setMessage(`You take the title ${card.name}.`);
  };

  const run = (): void => {
    const command = take(parseDeedCommand(input), close);
    switch (command?.kind) {
      case 'refresh':
        requestDeeds();
        setMessage('Reading the ledger again...');
        return;
      case 'wear': {
        const card = deeds.cards[command.number - 1];
        if (!card) setMessage(`No deed ${command.number}.`);
        else if (!isDeedEarned(card)) setMessage(`${card.name} is not earned yet.`);
        else wear(card);
        return;
      }
      case 'unwear':
        takeOff();
        return;
    }
  };

  const { bonus, wearing, cards } = deeds;
  let body;
  if (!deeds.loaded) {
    body = <div className="term-line">Opening the ledger of deeds...</div>;
  } else if (deeds.note !== '' && cards.length === 0) {
    body = <div className="term-line">{wrappedRealmText(deeds.note)}</div>;
  } else {
    const totals = deedTotals(cards);
    body = (
      <>
        <div className="term-line">
          Bonuses:{' '}
          <span className="term-bright">{`+${bonus.xp}% experience  +${bonus.gold}% gold  +${bonus.gear}% gear`}</span>
        </div>
        <div className="term-line">
          Title: <span className="term-bright">{wearing === '' ? 'none' : wrappedRealmText(wearing)}</span>
          {wearing !== '' && (
            <>
              {'  '}
              <TerminalCommand onClick={takeOff}>[t none] take off</TerminalCommand>
            </>
          )}
        </div>
        <div className="term-line term-dim">
          {`Earned ${totals.earned} of ${totals.count} deeds · ${totals.tiers} of ${totals.maxTiers} tiers · ${totals.complete} complete`}
        </div>
        <div className="term-line">{' '}</div>
        {cards.map((card, index) => {
          const earned = isDeedEarned(card);
          return (
            <div key={card.num} className="term-line">
              <TerminalCommand
                className={earned ? 'term-bright' : 'term-dim'}
                title={earned ? 'Use as title' : 'Not earned yet'}
                onClick={earned && card.name !== wearing ? () => wear(card) : undefined}
              >
                {deedLine(index + 1, card, wearing)}
              </TerminalCommand>
            </div>
          );
        })}
      </>
    );
  }

  return (
    <div className="term-deeds">
      <div className="term-rule">-- deeds &amp; titles --</div>
      <div className="term-deeds-body">{body}</div>
      {help && deedHelpLines.map((line) => <div key={line} className="term-line term-dim">{line}</div>)}
      {message !== '' && <div className="term-line term-bright">{wrappedRealmText(message)}</div>}
      <div className="term-line">
        <TerminalCommand onClick={toggleHelp}>[?] keys</TerminalCommand>
        <TerminalCommand onClick={close}>[q] close</TerminalCommand>
      </div>
      <TerminalPrompt label="deeds" value={input} onChange={setInput} onEnter={run} onEscape={close} maxLength={40} />
      <div className="term-line term-dim">Deeds belong to your account and help every character.</div>
    </div>
  );
}
