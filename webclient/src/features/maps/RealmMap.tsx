// The map of the realm the character is in.
import { useRealmIndex } from '../realms/useRealmIndex';
import { CairAndrosMap } from './bounded/CairAndrosMap';
import { NumenorMap } from './bounded/NumenorMap';
import { SeaOfRhunMap } from './bounded/SeaOfRhunMap';
import { TolEresseaMap } from './bounded/TolEresseaMap';
import { TolfalasMap } from './bounded/TolfalasMap';
import { ValinorMap } from './bounded/ValinorMap';
import { WesternIslesMap } from './bounded/WesternIslesMap';
import type { MapProps } from './MapFrame';
import { MiddleEarthMap } from './MiddleEarthMap';

const boundedMaps = [undefined, TolEresseaMap, ValinorMap, CairAndrosMap, TolfalasMap, SeaOfRhunMap, WesternIslesMap, NumenorMap];

export function RealmMap(props: MapProps) {
  const Map = boundedMaps[useRealmIndex()] ?? MiddleEarthMap;
  return <Map {...props} />;
}

export default RealmMap;
