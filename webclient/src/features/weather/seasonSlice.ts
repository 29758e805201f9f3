// The weather drawn over the game and the last weather effect.
import { plainAction, sliceActions, type ActionsOf, type ClientAction } from '../../store/plainAction';
import { sameWeather, weatherNone, type Weather, type WeatherEffect } from './weather';

export const SET_WEATHER = 'SET_WEATHER';
export const PLAY_FX = 'PLAY_FX';

export interface SeasonState {
  readonly weather: Weather;
  readonly fx: WeatherEffect | null;
}

export const initialSeasonState: SeasonState = { weather: weatherNone, fx: null };

export const setWeather = plainAction(SET_WEATHER, (weather: Weather) => ({ weather }));
export const playFx = plainAction(PLAY_FX, (fx: WeatherEffect) => ({ fx }));

const seasonCreators = [setWeather, playFx] as const;
export type SeasonAction = ActionsOf<typeof seasonCreators>;
const seasonActions = sliceActions(...seasonCreators);

export function seasonReducer(state: SeasonState = initialSeasonState, action: ClientAction): SeasonState {
  const a = seasonActions(action);
  switch (a?.type) {
    case SET_WEATHER:
      // An equal weather keeps the state, so the animation drawing it does not restart.
      if (!a.weather || sameWeather(state.weather, a.weather)) return state;
      return { ...state, weather: a.weather };
    case PLAY_FX:
      return { ...state, fx: a.fx };
    default:
      return state;
  }
}
