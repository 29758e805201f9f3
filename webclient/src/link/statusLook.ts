// The one look of the status elements the connection layer draws outside the style (the
// reconnecting pill, the stuck-choices banner, the resume notice): fixed 10px below the top
// edge and centred, dark, with gold text and border.
export type StatusStyle = Partial<Record<'position' | 'top' | 'left' | 'transform' | 'background' | 'color' | 'border' | 'font' | 'boxShadow' | 'borderRadius' | 'padding', string>>;

export const statusPlacement = {
  position: 'fixed',
  top: '10px',
  left: '50%',
  transform: 'translateX(-50%)',
} as const satisfies StatusStyle;

export const statusLook = {
  background: 'rgba(20, 22, 32, 0.95)',
  color: '#e8d7a8',
  border: '1px solid rgba(217, 176, 77, 0.6)',
  font: '14px Georgia, serif',
  boxShadow: '0 2px 10px rgba(0,0,0,0.5)',
} as const satisfies StatusStyle;

/** The pill's round ends, shared by the reconnecting pill and the resume notice. */
export const statusPillShape = { borderRadius: '999px', padding: '6px 16px' } as const satisfies StatusStyle;
