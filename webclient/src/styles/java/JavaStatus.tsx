// The status strip: three stat bars, the title, the treasure and the equipment pictures.
import { memo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { accentedName } from '../../features/realms/realms';
import { barFillColour, barFractions, isYes, javaImage, javaNumber } from './javaText';
import { wrappedRealmText } from '../../shared/longRuns';

const grouping = new Intl.NumberFormat();
const whole = (value: unknown): string => grouping.format(Math.floor(javaNumber(value)));

interface StatBarProps {
  readonly label: string;
  readonly value: unknown;
  readonly max: unknown;
  readonly force?: unknown;
  readonly image: string;
  readonly number: unknown;
}

export function JavaStatBar({ label, value, max, force, image, number }: StatBarProps) {
  const { f, g } = barFractions(value, max, force);
  return (
    <div className="morj-stat">
      <div className="lbl">{label}</div>
      <div className="row">
        <div className="morj-bar">
          {g > 0 && <div className="ff" style={{ width: `${g * 100}%` }} />}
          <div className="fill" style={{ width: `calc(${f * 100}% - ${f * 8}px)`, background: barFillColour(f) }} />
          <div className="val">{Math.floor(javaNumber(value))}</div>
        </div>
        <img src={javaImage(image)} alt="" />
        <div className="morj-num">{whole(number)}</div>
      </div>
    </div>
  );
}

const equipment = ['cloak', 'blessing', 'crown', 'palantir', 'ring', 'virgin'] as const;

export const JavaStatus = memo(function JavaStatus() {
  const c = useClientSelector((state) => state.character);
  const located = c.location !== undefined && c.location !== '';
  return (
    <div className="morj-status">
      <div className="morj-stats">
        <JavaStatBar label="Energy" value={c.energy} max={c.maxEnergy} force={c.forceField} image="shield.gif" number={c.shield} />
        <JavaStatBar label="Strength" value={c.strength} max={c.maxStrength} image="sword.gif" number={c.sword} />
        <JavaStatBar label="Speed" value={c.quickness} max={c.maxQuickness} image="quicksilver.gif" number={c.quicksilver} />
      </div>
      <div className="morj-right">
        <div className="morj-title">
          <div className="t1">{c.name && located ? `${c.name} is in ${accentedName(c.location!)}` : 'Welcome to Morvendel v4!'}</div>
          <div className="t2">{located ? wrappedRealmText(`( ${c.x ?? ''} , ${c.y ?? ''} )`) : ''}</div>
        </div>
        <div className="morj-treas">
          {(
            [
              ['mana.gif', c.mana],
              ['gold.gif', c.gold],
              ['level.gif', c.level],
              ['gems.gif', c.gems],
            ] as const
          ).map(([image, value]) => (
            <div key={image}>
              <img src={javaImage(image)} alt="" />
              <span>{whole(value)}</span>
            </div>
          ))}
        </div>
        <div className="morj-equip">
          {equipment.map((item) => {
            const held = isYes(c[item]);
            return (
              <img key={item} src={javaImage(`${item}.${held ? 'Yes' : 'No'}.gif`)} title={item} alt={`${item}: ${held ? 'yes' : 'no'}`} />
            );
          })}
        </div>
      </div>
    </div>
  );
});
