// The map of the realm the character is in.
import { useRealmIndex } from '../realms/useRealmIndex';
import { CairAndrosMap, NumenorMap, SeaOfRhunMap, TolEresseaMap, TolfalasMap, ValinorMap, WesternIslesMap } from './boundedMaps';
import type { MapProps } from './MapFrame';
import { MiddleEarthMap } from './MiddleEarthMap';

const boundedMaps = [undefined, TolEresseaMap, ValinorMap, CairAndrosMap, TolfalasMap, SeaOfRhunMap, WesternIslesMap, NumenorMap];

export function RealmMap(props: MapProps) {
  const Map = boundedMaps[useRealmIndex()] ?? MiddleEarthMap;
  return <Map {...props} />;
}

export default RealmMap;
