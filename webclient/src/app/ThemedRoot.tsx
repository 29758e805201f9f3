// The component kit's theme for the chosen style, around the style's wrapper and the app.
import { ChakraProvider } from '@chakra-ui/react';
import { useClientSelector } from '../store/useClientSelector';
import { drawnStyle } from '../features/settings/drawnStyle';
import { WeatherOverlay } from '../features/weather/WeatherOverlay';
import { App } from './App';
import { PartBoundary } from '../shared/PartBoundary';
import { themeForStyle } from './themes';

export function ThemedRoot() {
  const style = useClientSelector((state) => state.settings.uiStyle);
  const wrapper = `ui-${typeof style === 'string' ? style : 'modern'}`;
  return (
    // The theme goes with the tree drawn: a style not yet built shows Modern in its theme.
    <ChakraProvider theme={themeForStyle(drawnStyle(style))}>
      <div className={wrapper}>
        {/* The weather only dresses the game: if it fails, the game shows without it. */}
        <PartBoundary part="The weather" fallback={null}>
          <WeatherOverlay />
        </PartBoundary>
        <App />
      </div>
    </ChakraProvider>
  );
}
