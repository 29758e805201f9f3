// The "⋯" menu of a player: examine, raven, duel, report, block.
import { chakra, Menu, MenuButton, MenuItem, MenuList } from '@chakra-ui/react';
import { useState } from 'react';
import { useDispatch } from 'react-redux';
import { v } from '../../app/appearance/palettes';
import { examinePlayer } from './examinePlayer';
import { askDuel, blockPlayer, sendRavenTo } from './playerActions';

export interface PlayerOptionsMenuProps {
  readonly name: string;
  readonly onReport: (name: string) => void;
}

const menuButton = {
  fontSize: '14px',
  lineHeight: '1',
  padding: '2px 6px',
  borderRadius: '4px',
  background: 'transparent',
  color: 'inherit',
  _hover: { background: 'rgba(127, 127, 127, 0.2)' },
} as const;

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
      <chakra.button type="button" aria-label={label} aria-haspopup="menu" onClick={() => setArmed(true)} {...menuButton}>
        ⋯
      </chakra.button>
    );
  }
  return (
    <Menu isLazy placement="bottom-end" defaultIsOpen>
      <MenuButton as={chakra.button} type="button" aria-label={label} {...menuButton}>
        ⋯
      </MenuButton>
      <MenuList fontSize="14px" zIndex={20}>
        <MenuItem onClick={() => examinePlayer(name)}>Examine</MenuItem>
        <MenuItem onClick={() => sendRavenTo(dispatch, name)}>Send a raven…</MenuItem>
        <MenuItem onClick={() => askDuel(name)}>Challenge to a duel…</MenuItem>
        <MenuItem onClick={() => onReport(name)}>Report…</MenuItem>
        <MenuItem color={v('danger')} onClick={() => blockPlayer(name)}>
          Block
        </MenuItem>
      </MenuList>
    </Menu>
  );
}
