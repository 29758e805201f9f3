// The footer's bracketed links. The version changes and the settings open through their own
// buttons, kept in the page but out of sight, so that their dialogs stay theirs.
import { forwardRef, useImperativeHandle, useRef } from 'react';
import { useClientSelector } from '../../store/useClientSelector';
import { ChangelogButton } from '../../features/dialogs/ChangelogButton';
import { SettingsDialog } from '../../features/settings/SettingsDialog';
import type { FooterLink } from './originalKeys';
import { OriginalLink } from './OriginalLink';

export interface OriginalFooterHandle {
  follow(link: FooterLink): void;
}

export interface OriginalFooterProps {
  readonly onRavens: () => void;
  readonly onDeeds: () => void;
  readonly onMap: () => void;
}

export const OriginalFooter = forwardRef<OriginalFooterHandle, OriginalFooterProps>(function OriginalFooter(
  { onRavens, onDeeds, onMap },
  handle,
) {
  const unread = useClientSelector((state) => state.ravens.unread);
  const hidden = useRef<HTMLDivElement>(null);
  const clickHidden = (selector: string): void => hidden.current?.querySelector<HTMLElement>(selector)?.click();
  const actions: Record<FooterLink, () => void> = {
    ravens: onRavens,
    deeds: onDeeds,
    map: onMap,
    version: () => clickHidden('.changelog-btn'),
    settings: () => clickHidden('.settings-btn'),
  };
  useImperativeHandle(handle, () => ({ follow: (link) => actions[link]() }));
  return (
    <div className="orig-footer">
      <OriginalLink title="Ravens (R)" onClick={actions.ravens}>
        {unread > 0 ? `[R]avens ${unread}` : '[R]avens'}
      </OriginalLink>
      <OriginalLink title="Deeds (D)" onClick={actions.deeds}>
        [D]eeds
      </OriginalLink>
      <OriginalLink title="The realm map (M)" onClick={actions.map}>
        [M]ap
      </OriginalLink>
      <OriginalLink title="Version changes (V)" onClick={actions.version}>
        [V]ersion
      </OriginalLink>
      <OriginalLink title="Settings (S)" onClick={actions.settings}>
        [S]ettings
      </OriginalLink>
      <div ref={hidden} className="orig-hidden-icons" aria-hidden="true">
        <ChangelogButton />
        <SettingsDialog />
      </div>
    </div>
  );
});
