// The weather drawn over the game and the last weather effect.
import { asSliceAction, type ClientAction } from '../../store/plainAction';
import { sameWeather, weatherNone, type Weather, type WeatherEffect } from './weather';

export const SET_WEATHER = 'SET_WEATHER';
export const PLAY_FX = 'PLAY_FX';

export interface SeasonState {
  readonly weather: Weather;
  readonly fx: WeatherEffect | null;
}

export const initialSeasonState: SeasonState = { weather: weatherNone, fx: null };

export type SeasonAction =
  | { readonly type: typeof SET_WEATHER; readonly weather: Weather }
  | { readonly type: typeof PLAY_FX; readonly fx: WeatherEffect };

export function seasonReducer(state: SeasonState = initialSeasonState, action: ClientAction): SeasonState {
  const a = asSliceAction<SeasonAction>(action);
  switch (a.type) {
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
