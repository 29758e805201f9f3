// A part of the page that can fail on its own (a panel, a dialog, an overlay, a style's game
// view) is drawn inside a boundary. When drawing it throws, only that part gives way to a short
// notice and the error is logged; the rest of the client goes on playing. Without it one bad
// line from the server would empty the whole page until it is reloaded.
import { Component } from 'react';
import type { ErrorInfo, ReactNode } from 'react';
import { PartFault } from './partFaults';

export interface PartBoundaryProps {
  /** The part as the notice names it: "The chat". */
  readonly part: string;
  readonly children?: ReactNode;
  /** What stands in the failed part's place instead of the notice; `null` for nothing. */
  readonly fallback?: ReactNode;
  /** The part is drawn afresh whenever one of these changes: a new dialog, another style. */
  readonly resetKeys?: readonly unknown[];
  /**
   * A part that shows over the page (a dialog, an overlay): its notice floats at the foot of the
   * window, and its button closes the part (`onClose`, when given) before drawing it afresh.
   */
  readonly floating?: boolean;
  readonly onClose?: () => void;
}

interface PartBoundaryState {
  readonly failed: boolean;
}

const changed = (before: readonly unknown[] = [], after: readonly unknown[] = []): boolean =>
  before.length !== after.length || before.some((value, at) => !Object.is(value, after[at]));

export class PartBoundary extends Component<PartBoundaryProps, PartBoundaryState> {
  override state: PartBoundaryState = { failed: false };

  static getDerivedStateFromError(): PartBoundaryState {
    return { failed: true };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`${this.props.part} could not be drawn:`, error, info.componentStack);
  }

  override componentDidUpdate(previous: PartBoundaryProps): void {
    if (this.state.failed && changed(previous.resetKeys, this.props.resetKeys)) this.setState({ failed: false });
  }

  private readonly again = (): void => {
    if (this.props.floating) this.props.onClose?.();
    this.setState({ failed: false });
  };

  override render(): ReactNode {
    const { part, children, fallback, floating = false } = this.props;
    if (!this.state.failed) {
      return (
        <>
          {children}
          {import.meta.env.MODE === 'test' && <PartFault part={part} />}
        </>
      );
    }
    if (fallback !== undefined) return fallback;
    return (
      <div role="alert" className={floating ? 'part-failed part-failed-floating' : 'part-failed'}>
        <span>{part} could not be shown.</span>{' '}
        <button type="button" onClick={this.again}>
          {floating ? 'Close' : 'Try again'}
        </button>
      </div>
    );
  }
}
