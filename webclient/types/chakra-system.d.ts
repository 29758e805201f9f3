// The component kit's system types with two changes that keep TypeScript 5 from giving up on
// ordinary JSX ("union type too complex"): a component's call signature is not generic over
// its `as` element, and the element props that style props replace are named once instead of
// being computed against every style prop for every component.
import type * as React from 'react';
import type { StyleProps } from '../node_modules/@chakra-ui/styled-system/dist/declarations/src/index';
import type { As, ChakraProps, RightJoinProps } from '../node_modules/@chakra-ui/system/dist/declarations/src/system.types';

export * from '../node_modules/@chakra-ui/system/dist/declarations/src/index';

/** The element attributes whose names style props take over. */
type StyledAttributeName = Extract<
  keyof React.AllHTMLAttributes<HTMLElement> | keyof React.SVGAttributes<SVGElement>,
  keyof StyleProps
>;

export declare type HTMLChakraProps<T extends As> = Omit<
  React.ComponentPropsWithoutRef<T>,
  T extends 'svg' ? 'ref' | 'children' | StyledAttributeName : 'ref' | StyledAttributeName
> &
  ChakraProps & {
    as?: As;
  };

export declare type ComponentWithAs<Component extends As, Props extends object = {}> = {
  (props: RightJoinProps<React.ComponentProps<Component>, Props> & { as?: As }): JSX.Element;
  displayName?: string;
  propTypes?: React.WeakValidationMap<unknown>;
  defaultProps?: Partial<unknown>;
  id?: string;
};

export interface ChakraComponent<T extends As, P = {}> extends ComponentWithAs<T, ChakraProps & P> {}
