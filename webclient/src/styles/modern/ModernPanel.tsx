// The rounded panel that frames every part of the Modern style.
import { Box } from '@chakra-ui/react';
import type { BoxProps } from '@chakra-ui/react';
import type { ReactNode } from 'react';
import { PartBoundary } from '../../shared/PartBoundary';
import { modernColors, t } from './modernColors';

export interface ModernPanelProps extends Omit<BoxProps, 'title' | 'right'> {
  readonly title?: string;
  /** The icon font's class, e.g. `ra-player`. */
  readonly icon?: string;
  readonly right?: ReactNode;
  /** The panel as its notice names it when its content cannot be drawn: "The chat". */
  readonly part?: string;
}

/** A panel; what it holds is drawn inside a boundary, so a failure stays inside the panel. */
export function ModernPanel({ title, icon, right, part = 'This panel', children, className, ...layout }: ModernPanelProps) {
  const classes = ['modern-panel', icon ? `panel-${icon}` : '', className ?? ''].filter(Boolean).join(' ');
  return (
    <Box
      className={classes}
      display="flex"
      flexDirection="column"
      background={modernColors.panel}
      border={`1px solid ${t('goldRgb', 0.38)}`}
      borderRadius={14}
      boxShadow={`0 4px 18px ${t('shadowRgb', 0.35)}`}
      padding="12px"
      minHeight={0}
      {...layout}
    >
      {title !== undefined && (
        <Box display="flex" alignItems="center" gap="8px" marginBottom="8px" color={modernColors.gold} flex="none">
          {icon && <i className={`ra ${icon}`} aria-hidden="true" />}
          <Box
            as="h2"
            className="panel-title"
            fontFamily={modernColors.serif}
            fontSize="11px"
            fontWeight="bold"
            letterSpacing="0.16em"
            textTransform="uppercase"
            whiteSpace="nowrap"
            overflow="hidden"
            textOverflow="ellipsis"
            margin={0}
            {...(right ? { flex: '1 1 auto' } : {})}
            minWidth={0}
          >
            {title}
          </Box>
          {/* The corner holds a small extra (the clock): if it fails, the title stays alone. */}
          <PartBoundary part={`${part}'s corner`} fallback={null}>
            {right}
          </PartBoundary>
        </Box>
      )}
      <PartBoundary part={part}>{children}</PartBoundary>
    </Box>
  );
}
