// The weekly realm goal as a bar of "#" and ".", with its reward or the time left.
import { memo } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { timeLeftText } from '../../features/clock/clockLines';
import { useVisibleTick } from '../../features/clock/useVisibleTick';
import { goalBar, hasGoal } from './terminalText';

const grouping = new Intl.NumberFormat();

export const TerminalGoalLine = memo(function TerminalGoalLine() {
  const goal = useClientSelector((state) => state.realmGoal);
  useVisibleTick(60_000);
  if (!hasGoal(goal)) return null;
  const now = Date.now() / 1000;
  let tail = '';
  if (goal.bonusUntil !== undefined && goal.bonusUntil > now) tail = '  +10% experience now!';
  else if (goal.ends !== undefined) tail = `  ${timeLeftText(goal.ends, now)} left`;
  const hunters = (goal.top ?? []).map((hunter) => `${hunter.name} ${hunter.kills}`).join(', ');
  return (
    <div className="term-line" title={hunters}>
      {`Realm goal [${goalBar(goal.progress, goal.target)}] ${grouping.format(goal.progress)}/${grouping.format(goal.target)}${tail}`}
    </div>
  );
});
