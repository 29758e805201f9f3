// The lands of the realm's sky chart: rings and quarter rings of an 800 by 800 chart around
// (400, 400), in drawing order.

export type SkyShape = 'disc' | 'ring' | 'NE' | 'NW' | 'SW' | 'SE';

export interface SkyLand {
  readonly land: string;
  readonly inner: number;
  readonly outer: number;
  readonly shape: SkyShape;
}

const land = (name: string, inner: number, outer: number, shape: SkyShape): SkyLand => ({ land: name, inner, outer, shape });

export const skyLands: readonly SkyLand[] = [
  land('the heart of the realm', 0, 55, 'disc'),
  land('the Brown Lands', 55, 110, 'NE'),
  land('the Barrow-downs', 55, 110, 'NW'),
  land('Lebennin', 55, 110, 'SW'),
  land('the Emyn Muil', 55, 110, 'SE'),
  land('Mirkwood', 110, 165, 'NE'),
  land('the Weather Hills', 110, 165, 'NW'),
  land('Enedwaith', 110, 165, 'SW'),
  land('Dagorlad', 110, 165, 'SE'),
  land('the Dead Marshes', 165, 180, 'ring'),
  land('the Plateau of Gorgoroth', 180, 192, 'ring'),
  land('the Cracks of Doom', 192, 199, 'ring'),
  land('the Vale of Udun', 199, 210, 'ring'),
  land('the Morannon', 210, 222, 'ring'),
  land('the Grey Mountains', 222, 280, 'NE'),
  land('Angmar', 222, 280, 'NW'),
  land('Umbar', 222, 280, 'SW'),
  land('Nurn', 222, 280, 'SE'),
  land('Kennaquahir', 280, 305, 'ring'),
  land('Forodwaith', 305, 350, 'NE'),
  land('the Grey Havens', 305, 350, 'NW'),
  land('the Bay of Belfalas', 305, 350, 'SW'),
  land('the Haradwaith', 305, 350, 'SE'),
  land('the Ashen Mountains', 350, 372, 'ring'),
  land('the Walls of the Night', 372, 390, 'ring'),
];

export const chartSize = 800;
const centre = chartSize / 2;

/** Bands thinner than this get the small label. */
export const thinBand = 20;

export const isThin = (entry: SkyLand): boolean => entry.outer - entry.inner < thinBand;

/**
 * Each quarter's start and end angle in degrees, clockwise from east (the screen's y grows
 * downwards, so a positive angle turns clockwise): NE runs from north to east, NW from west to
 * north, SW from south to west, SE from east to south.
 */
const quarterAngles: Record<'NE' | 'NW' | 'SW' | 'SE', readonly [number, number]> = {
  NE: [-90, 0],
  NW: [-180, -90],
  SW: [90, 180],
  SE: [0, 90],
};

export interface ChartPoint {
  readonly x: number;
  readonly y: number;
}

export function pointAt(radius: number, degrees: number): ChartPoint {
  const radians = (degrees * Math.PI) / 180;
  return { x: centre + radius * Math.cos(radians), y: centre + radius * Math.sin(radians) };
}

/** The angle of a whole ring's label: staggered by the land's place in the table. */
export function ringLabelAngle(position: number): number {
  return -60 + 30 * (position % 5);
}

/** Where the land's icon and count stand. */
export function labelPoint(entry: SkyLand, position: number): ChartPoint {
  const middle = (entry.inner + entry.outer) / 2;
  switch (entry.shape) {
    case 'disc':
      return { x: centre, y: centre };
    case 'ring':
      return pointAt(middle, ringLabelAngle(position));
    default: {
      const [from, to] = quarterAngles[entry.shape];
      return pointAt(middle, (from + to) / 2);
    }
  }
}

const round = (value: number): number => Math.round(value * 100) / 100;

function circle(radius: number): string {
  return `M ${centre - radius} ${centre} a ${radius} ${radius} 0 1 0 ${2 * radius} 0 a ${radius} ${radius} 0 1 0 ${-2 * radius} 0 Z`;
}

/** The SVG path of the land's area; rings are two circles meant for the even-odd fill rule. */
export function landPath(entry: SkyLand): string {
  switch (entry.shape) {
    case 'disc':
      return circle(entry.outer);
    case 'ring':
      return `${circle(entry.outer)} ${circle(entry.inner)}`;
    default: {
      const [from, to] = quarterAngles[entry.shape];
      const outerStart = pointAt(entry.outer, from);
      const outerEnd = pointAt(entry.outer, to);
      const innerEnd = pointAt(entry.inner, to);
      const innerStart = pointAt(entry.inner, from);
      return [
        `M ${round(outerStart.x)} ${round(outerStart.y)}`,
        `A ${entry.outer} ${entry.outer} 0 0 1 ${round(outerEnd.x)} ${round(outerEnd.y)}`,
        `L ${round(innerEnd.x)} ${round(innerEnd.y)}`,
        `A ${entry.inner} ${entry.inner} 0 0 0 ${round(innerStart.x)} ${round(innerStart.y)}`,
        'Z',
      ].join(' ');
    }
  }
}

export const capitalised = (name: string): string => name.charAt(0).toUpperCase() + name.slice(1);
