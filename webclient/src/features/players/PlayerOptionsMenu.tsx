// The "⋯" menu of a player: examine, raven, duel, report, block.
import { Menu, MenuButton, MenuItem, MenuList, Portal } from '@chakra-ui/react';
import { useState } from 'react';
import type { CSSProperties } from 'react';
import { useDispatch } from 'react-redux';
import { v } from '../../shared/appearance/palettes';
import { examinePlayer } from './examinePlayer';
import { askDuel, blockPlayer, sendRavenTo } from './playerActions';

export interface PlayerOptionsMenuProps {
  readonly name: string;
  readonly onReport: (name: string) => void;
}

/** The button's look: a plain element, as every speaker's line of a long chat has one. */
const menuButton: CSSProperties = {
  fontSize: '14px',
  lineHeight: 1,
  padding: '2px 6px',
  borderRadius: '4px',
  background: 'transparent',
  color: 'inherit',
  border: 'none',
  cursor: 'pointer',
};

/**
 * The menu is made only once the player first opens it: every chat line of a speaker has one,
 * and most are never opened.
 */
export function PlayerOptionsMenu({ name, onReport }: PlayerOptionsMenuProps) {
  const dispatch = useDispatch();
  const [armed, setArmed] = useState(false);
  const label = `Options for ${name}`;
  if (!armed) {
    return (
      <button type="button" aria-label={label} aria-haspopup="menu" onClick={() => setArmed(true)} style={menuButton}>
        ⋯
      </button>
    );
  }
  return (
    <Menu isLazy placement="bottom-end" defaultIsOpen>
      <MenuButton as="button" type="button" aria-label={label} style={menuButton}>
        ⋯
      </MenuButton>
      {/* Out of the row, whose painting may be contained. */}
      <Portal>
        <MenuList fontSize="14px" zIndex={20}>
          <MenuItem onClick={() => examinePlayer(name)}>Examine</MenuItem>
          <MenuItem onClick={() => sendRavenTo(dispatch, name)}>Send a raven…</MenuItem>
          <MenuItem onClick={() => askDuel(name)}>Challenge to a duel…</MenuItem>
          <MenuItem onClick={() => onReport(name)}>Report…</MenuItem>
          <MenuItem color={v('danger')} onClick={() => blockPlayer(name)}>
            Block
          </MenuItem>
        </MenuList>
      </Portal>
    </Menu>
  );
}
