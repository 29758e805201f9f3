// The status block: the inverse bar with name, level, unread ravens, realm time and season,
// then three lines of figures. Redrawn every 5 s while visible, so the realm time moves.
import { Fragment, memo, useMemo } from 'react';
import { useDispatch } from 'react-redux';
import { useClientSelector } from '../../store/useClientSelector';
import { formatRealmTime, realmMinuteNow } from '../../features/clock/clockLines';
import { useVisibleTick } from '../../features/clock/useVisibleTick';
import { openRavens } from '../../features/ravens/ravensSlice';
import { fieldGap, seasonName, terminalStatusFields } from './terminalText';
import type { StatusField } from './terminalText';
import { wrappedRealmText } from '../../shared/longRuns';

/** A status line that wraps between its fields when the screen is narrow. */
function StatusLine({ fields }: { readonly fields: readonly StatusField[] }) {
  return (
    <div>
      {fields.map((field, index) => (
        <Fragment key={index}>
          {index > 0 && fieldGap}
          <span className={field.long ? undefined : 'term-field'}>
            {wrappedRealmText(field.text)}
            {field.tip && <span title={field.tip.title}>{field.tip.text}</span>}
          </span>
        </Fragment>
      ))}
    </div>
  );
}

export const TerminalStatus = memo(function TerminalStatus() {
  const dispatch = useDispatch();
  const character = useClientSelector((state) => state.character);
  const unread = useClientSelector((state) => state.ravens.unread);
  const clock = useClientSelector((state) => state.realmClock);
  useVisibleTick(5000);
  const minute = realmMinuteNow(clock);
  // The redraw every 5 s moves the time only: the season is read once per report.
  const season = useMemo(() => seasonName(clock.season ?? ''), [clock.season]);
  const level = character.level !== undefined && character.level !== '' ? `  Level ${character.level}` : '';
  return (
    <div className="term-status">
      <div className="term-inverse">
        <span>{wrappedRealmText(`${character.name || 'Adventurer'}${level}`)}</span>
        <span>
          {unread > 0 && (
            <button
              type="button"
              className="term-unread"
              title={`${unread} unread raven${unread === 1 ? '' : 's'} (r)`}
              onClick={() => dispatch(openRavens())}
            >
              {`✉ ${unread}`}
            </button>
          )}
          {minute !== undefined && <span>{wrappedRealmText(`${formatRealmTime(minute)}  ${season}`)}</span>}
        </span>
      </div>
      {terminalStatusFields(character).map((fields, index) => (
        <StatusLine key={index} fields={fields} />
      ))}
    </div>
  );
});
