// The page's entry: starts the client's link and bridge, prepares the page, and renders the
// client into #root; once mounted, the app root connects to the planned realm and asks whether
// an update is offered.
import './app/stylesheet/icons/rpg-icons.css';
import './app/stylesheet/index.css';
import ReactDOM from 'react-dom';
import { Provider } from 'react-redux';
import { applyAppearance } from './shared/appearance/resolve';
import { wireAppStart } from './app/appStart';
import { mobileViewportFix } from './app/mobileViewportFix';
import { lockPortraitWhenInstalled, showTestHostRibbon } from './app/pageChrome';
import { startPage } from './app/start';
import { ThemedRoot } from './app/ThemedRoot';
import { askAccount } from './session/accountChoice';
import { signinKeyStore } from './session/signinKeyStore';
import { viewStore } from './store/frameUpdates';

const page = startPage();
applyAppearance('dark');
lockPortraitWhenInstalled();
showTestHostRibbon();
mobileViewportFix();
wireAppStart({
  accountsEnabled: signinKeyStore.enabled,
  askAccount: () => askAccount('open'),
  chooseNormalLogin: () => signinKeyStore.choose(null),
  connect: () => page.connect(),
  checkForUpdate: () => page.updateHook.connect(),
  externalLinkHandler: page.externalLinkHandler,
});
const root = document.getElementById('root');
if (root) {
  ReactDOM.render(
    <Provider store={viewStore(page.store)}>
      <ThemedRoot />
    </Provider>,
    root,
  );
}
